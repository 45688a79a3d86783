// The page's terminal, xterm.js, described as the xterm-256color terminfo
// entry describes xterm, compiled in: the page has no terminfo library and
// no files to read one from. xterm.js follows that entry for everything the
// screen sends (cursor motion, SGR colours and attributes, the cursor's
// visibility, keypad-transmit mode) and its keys send what the entry names.
#pragma once

#include <string>

#include "platform/tty/terminal_caps.h"

namespace qx {

// The screen's capabilities, 80 x 25.
TerminalCaps xtermCaps();
// A string capability by its terminfo name, empty when the entry lacks it:
// the key strings are read this way.
std::string xtermString(const char* name);

}  // namespace qx
