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
// The rest of what a terminal's keys can arrive as: the PC's codes for the
// cursor block with Ctrl and Alt, F11 and F12 with a modifier, Alt with a
// digit and a few others. No command claims them; they have names so that a
// log or a test says which key came.
inline constexpr std::uint8_t kCtrl2 = 3;  // NUL, which terminals send for Ctrl-@ and Ctrl-Space
inline constexpr std::uint8_t kAltBackspace = 14, kShiftTab = 15, kAltEnter = 28;
inline constexpr std::uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118,
                              kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // .. Alt-9 = 128, then Alt-0 = 129
inline constexpr std::uint8_t kAlt0 = 129, kAltMinus = 130, kAltEquals = 131, kCtrlPgUp = 132;
inline constexpr std::uint8_t kShiftF11 = 135, kShiftF12 = 136, kCtrlF11 = 137, kCtrlF12 = 138,
                              kAltF11 = 139, kAltF12 = 140;
inline constexpr std::uint8_t kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
inline constexpr std::uint8_t kAltHome = 151, kAltUp = 152, kAltPgUp = 153, kAltLeft = 155,
                              kAltRight = 157, kAltEnd = 159, kAltDown = 160, kAltPgDn = 161,
                              kAltIns = 162, kAltDel = 163, kAltTab = 165;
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
// "Ctrl-F5", "Alt-F1", "Shift-F3", "Alt-A", "Home", "Alt-Up", "Ctrl-F12",
// "Alt-1"; "none" for no key. A scan code no key of the PC sends is "Ext-"
// and its number ("Ext-200").
std::string keyName(Key key);

// The inverse of keyName. Single characters stand for themselves ("a", "A",
// "7", " "); "Alt-a" and "Alt-A" are the same key.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace qx
