// Test helpers for the entry fields, the date and time commands and the
// alarm: a compact key script for the fields and a count of refusals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace qx::entry_test {

// One key per character: '\r' Enter, '\x1b' Esc, '\b' Backspace, '#' an
// extended key (Left), which the fields read as 0; anything else itself.
inline void script(HeadlessKeyboard& keyboard, std::string_view keys) {
  for (char c : keys) {
    if (c == '#') {
      keyboard.press("Left");
    } else {
      keyboard.press(Key::character(static_cast<std::uint8_t>(c)));
    }
  }
}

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
