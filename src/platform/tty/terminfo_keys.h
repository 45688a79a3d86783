// Which key strings of a terminal's terminfo entry the key decoder takes,
// and what each means on the PC keyboard. The entry is read through a
// lookup from capability name to string, so this knows nothing of curses
// and its tests give an entry as a table.
//
// Taken: the cursor keys, Home, End, PgUp, PgDn, Ins, Del and F1 to F12, and
// kf13 to kf63 where the entry numbers its function keys past the VT220's
// twenty. There, twelve a modifier (Shift, Ctrl, Ctrl-Shift, Alt,
// Alt-Shift) is the convention of xterm, the BSD consoles and the rest of
// the PC terminals. An entry that stops at kf20 (rxvt, the Linux console,
// the VT220) means its F13 to F20 keys, which the built-in table already
// reads as those terminals send them. Backspace, Enter and the keypad are
// left to the built-in table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/tty/key_decoder.h"

namespace qx {

// `capability` gives a string capability's value, empty when the entry
// lacks it.
std::vector<KeyString> terminfoKeyStrings(
    const std::function<std::string(const char* name)>& capability);

}  // namespace qx
