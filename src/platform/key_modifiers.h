// The PC's scan code for a key held with Shift, Ctrl or Alt. A terminal tells
// a key and its modifiers apart (xterm's ";5", rxvt's "^", an ESC in front
// for Alt); the PC has one scan code for each combination it knows and none
// for the rest, and the calendar reads only those codes. Every decoder of
// terminal input maps through here, so the table is written once.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key.h"

namespace qx {

// Modifier bits as xterm counts them (its parameter is 1 + these).
namespace modifier {
inline constexpr int kShift = 1, kAlt = 2, kCtrl = 4;
}

// A key before its modifiers: function key 1-12, or a key of the cursor
// block given by its plain scan code.
struct BaseKey {
  int function = 0;
  std::uint8_t navigation = 0;
};

// The PC's key for `base` held with `modifiers`: Alt wins over Ctrl and Ctrl
// over Shift, the order in which the PC BIOS picks the code; Shift leaves the
// cursor block as it is, as on the PC. scan::kUnknown for no such key.
Key withModifiers(BaseKey base, int modifiers);

// The PC's key for function key 1-12 held with `modifiers`.
Key pcFunctionKey(int number, int modifiers);

// The key without its modifiers, for adding Alt to a key named as a whole
// (by a terminal's own key strings); nullopt for a key that takes none.
std::optional<BaseKey> baseOf(Key key);

// The PC's key for Alt with a typed character (a terminal sends ESC and the
// character): Alt and a letter, a digit, "-" or "=", Backspace, Enter or
// Tab; scan::kUnknown for anything else.
Key altCharacter(unsigned char c);

}  // namespace qx
