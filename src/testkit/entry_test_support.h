// Test helpers for the entry fields, the date and time commands and the
// alarm: a count of refusals.
#pragma once

#include <utility>
#include <vector>

namespace qx::entry_test {

// The rejectBeep pairs among tones.
inline int rejectBeeps(const std::vector<std::pair<double, double>>& tones) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i] == std::pair<double, double>{175, 4} &&
        tones[i + 1] == std::pair<double, double>{125, 2}) {
      ++n;
    }
  }
  return n;
}

}  // namespace qx::entry_test
