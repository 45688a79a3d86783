// The cyclic order of the week as the calendar counts it, Monday first and
// Sunday last, in the two spellings the engine hands out: the upper-case
// abbreviations of the week rotation and the full names of the date search.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qx {

inline constexpr std::array<std::string_view, 7> kWeekdayAbbreviations = {
    "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

inline constexpr std::array<std::string_view, 7> kWeekdayFullNames = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// Position 0 to 6 of an abbreviation in the cyclic order; nothing for any
// other text, which the callers take as "leave the rotation alone".
inline std::optional<int> weekOrderPosition(std::string_view abbreviation) {
  for (int i = 0; i < 7; ++i) {
    if (kWeekdayAbbreviations[i] == abbreviation) return i;
  }
  return std::nullopt;
}

}  // namespace qx
