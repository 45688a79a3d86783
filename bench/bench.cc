// Reported figures for the calendar's speed and idle cost.
#include <cstdio>

int main() {
  std::puts("no benchmarks yet");
  return 0;
}
