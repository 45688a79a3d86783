// A key as the calendar sees it: nothing, one character, or an extended key
// (the PC's code 0 followed by a scan code). Every keyboard backend decodes
// into this model, and tests name keys by the same names users read in the
// legends ("Ctrl-F5", "Alt-A", "Left").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// PC scan codes of the extended keys the calendar uses or refuses.
namespace scan {
inline constexpr std::uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20,
                              kAltY = 21, kAltU = 22, kAltI = 23, kAltO = 24, kAltP = 25;
inline constexpr std::uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34,
                              kAltH = 35, kAltJ = 36, kAltK = 37, kAltL = 38;
inline constexpr std::uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48,
                              kAltN = 49, kAltM = 50;
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                              kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // .. Shift-F10 = 93
inline constexpr std::uint8_t kCtrlF1 = 94;   // .. Ctrl-F10 = 103
inline constexpr std::uint8_t kCtrlF5 = 98, kCtrlF10 = 103;
inline constexpr std::uint8_t kAltF1 = 104;  // .. Alt-F10 = 113
inline constexpr std::uint8_t kF11 = 133, kF12 = 134;
// A sequence the terminal sent that means no key of the PC keyboard. No
// command claims it, so it gets the ordinary refusal.
inline constexpr std::uint8_t kUnknown = 255;
}  // namespace scan

// Plain character codes with a meaning of their own.
namespace ch {
inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27;
}

struct Key {
  enum class Kind : std::uint8_t { none, character, extended };

  Kind kind = Kind::none;
  std::uint8_t code = 0;  // the character, or the scan code of an extended key

  static constexpr Key character(std::uint8_t c) { return Key{Kind::character, c}; }
  static constexpr Key extended(std::uint8_t scanCode) { return Key{Kind::extended, scanCode}; }

  constexpr bool isNone() const { return kind == Kind::none; }
  constexpr bool isCharacter() const { return kind == Kind::character; }
  constexpr bool isExtended() const { return kind == Kind::extended; }
  constexpr bool isCharacter(std::uint8_t c) const { return isCharacter() && code == c; }
  constexpr bool isExtended(std::uint8_t s) const { return isExtended() && code == s; }

  friend constexpr bool operator==(Key a, Key b) {
    return a.kind == b.kind && (a.kind == Kind::none || a.code == b.code);
  }
};

// "a", "Esc", "Enter", "Tab", "Backspace", "Ctrl-C" (code 3), "Left", "F1",
// "Ctrl-F5", "Alt-F1", "Shift-F3", "Alt-A", "Home", "Ext-200"; "none" for no key.
std::string keyName(Key key);

// The inverse of keyName. Single characters stand for themselves ("a", "A",
// "7", " "); "Alt-a" and "Alt-A" are the same key.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace qx
