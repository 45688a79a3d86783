// qxcal: the QX-Morlan Calendar at a Linux terminal.
#include <cstdio>

int main() {
  std::fputs("qxcal: the terminal platform has not landed yet\n", stderr);
  return 1;
}
