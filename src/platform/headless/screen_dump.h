// The screen as text, for assertions and for failure messages that show what
// the screen really held.
#pragma once

#include <string>

#include "platform/console.h"

namespace qx {

// Row r as UTF-8, all 80 cells.
std::string rowText(const Console& console, int row);
// len cells from (row, column) as UTF-8.
std::string textAt(const Console& console, int row, int column, int len);
// Every row with its number, then the same rows as colours: one character per
// cell for the foreground (0-9, a-v for 10-31) and one for the background.
std::string dumpScreen(const Console& console);

}  // namespace qx
