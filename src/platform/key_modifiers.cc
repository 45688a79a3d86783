/*
 * Maps a key and its modifiers to one PC scan code, and back to the bare key. Function keys are
 * computed from the first code of their run, while the cursor block needs a table because its
 * codes follow no single offset. withModifiers and baseOf read the same tables, so a code changed
 * there changes both directions together. Input that fits no key gives unknown() from the mapping
 * functions and nullopt from baseOf.
 */
#include "platform/key_modifiers.h"

#include <array>
#include <cctype>
#include <string>

namespace qx {
namespace {

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

// One cursor key in its three forms. There is no Shift column, since Shift gives the plain code.
struct NavCodes {
  std::uint8_t plain, ctrl, alt;
};

// The PC's own codes for the cursor block with Ctrl and Alt.
constexpr std::array kNavCodes = {
    NavCodes{scan::kHome, scan::kCtrlHome, scan::kAltHome},
    NavCodes{scan::kUp, scan::kCtrlUp, scan::kAltUp},
    NavCodes{scan::kPgUp, scan::kCtrlPgUp, scan::kAltPgUp},
    NavCodes{scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    NavCodes{scan::kRight, scan::kCtrlRight, scan::kAltRight},
    NavCodes{scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    NavCodes{scan::kDown, scan::kCtrlDown, scan::kAltDown},
    NavCodes{scan::kPgDn, scan::kCtrlPgDn, scan::kAltPgDn},
    NavCodes{scan::kIns, scan::kCtrlIns, scan::kAltIns},
    NavCodes{scan::kDel, scan::kCtrlDel, scan::kAltDel},
};

// F1-F10 lie in four runs of ten; F11 and F12 came later and lie in pairs.
struct FunctionCodes {
  std::uint8_t firstOfTen, firstOfTwo;
};
constexpr FunctionCodes kPlain{scan::kF1, scan::kF11}, kShifted{scan::kShiftF1, scan::kShiftF11},
    kCtrled{scan::kCtrlF1, scan::kCtrlF11}, kAlted{scan::kAltF1, scan::kAltF11};

Key unknown() { return Key::extended(scan::kUnknown); }

// Expects 1 to 12, which the callers check. Ctrl with 5 gives 94 + 5 - 1 = 98; Shift with 12 gives
// 135 + 12 - 11 = 136.
Key functionKey(FunctionCodes codes, int number) {
  int code = number <= 10 ? codes.firstOfTen + number - 1 : codes.firstOfTwo + number - 11;
  return Key::extended(static_cast<std::uint8_t>(code));
}

}  // namespace

Key withModifiers(BaseKey base, int modifiers) {
  if (base.function >= 1 && base.function <= 12) {
    // The order of these tests is the precedence: with several bits set, the first match decides.
    if (modifiers & kAlt) return functionKey(kAlted, base.function);
    if (modifiers & kCtrl) return functionKey(kCtrled, base.function);
    if (modifiers & kShift) return functionKey(kShifted, base.function);
    return functionKey(kPlain, base.function);
  }
  for (const NavCodes& n : kNavCodes) {
    // A base left at navigation 0 matches no row and ends as unknown().
    if (n.plain != base.navigation) continue;
    if (modifiers & kAlt) return Key::extended(n.alt);
    if (modifiers & kCtrl) return Key::extended(n.ctrl);
    return Key::extended(n.plain);
  }
  return unknown();
}

Key pcFunctionKey(int number, int modifiers) {
  if (number < 1 || number > 12) return unknown();
  return withModifiers(BaseKey{number, 0}, modifiers);
}

// Finds which run or row holds the code: 98 lies in the Ctrl run from 94, so it is function key 5,
// and kCtrlRight leads back to kRight. The modifier itself is dropped.
std::optional<BaseKey> baseOf(Key key) {
  if (!key.isExtended()) return std::nullopt;
  for (FunctionCodes codes : {kPlain, kShifted, kCtrled, kAlted}) {
    if (key.code >= codes.firstOfTen && key.code < codes.firstOfTen + 10) {
      return BaseKey{key.code - codes.firstOfTen + 1, 0};
    }
    if (key.code == codes.firstOfTwo || key.code == codes.firstOfTwo + 1) {
      return BaseKey{key.code - codes.firstOfTwo + 11, 0};
    }
  }
  for (const NavCodes& n : kNavCodes) {
    if (key.code == n.plain || key.code == n.ctrl || key.code == n.alt) return BaseKey{0, n.plain};
  }
  return std::nullopt;
}

Key altCharacter(unsigned char c) {
  // keyFromName knows Alt with each letter from A to Z in either case, so there is a key to
  // dereference.
  if (std::isalpha(c)) return *keyFromName(std::string("Alt-") + static_cast<char>(c));
  // The digits follow on from kAlt1: '3' gives 120 + 2 = 122. '0' comes after '9' in the scan
  // codes and has its own case.
  if (c >= '1' && c <= '9') return Key::extended(static_cast<std::uint8_t>(scan::kAlt1 + c - '1'));
  switch (c) {
    case '0':
      return Key::extended(scan::kAlt0);
    case '-':
      return Key::extended(scan::kAltMinus);
    case '=':
      return Key::extended(scan::kAltEquals);
    // Terminals differ in which of these two bytes they send for Backspace.
    case 0x7F:
    case 0x08:
      return Key::extended(scan::kAltBackspace);
    case '\r':
    case '\n':
      return Key::extended(scan::kAltEnter);
    case '\t':
      return Key::extended(scan::kAltTab);
    default:
      return unknown();
  }
}

}  // namespace qx
