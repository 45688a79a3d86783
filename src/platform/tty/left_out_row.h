// A terminal of 24 rows shows the 25-row screen with one row left out, the
// one whose loss shows least; most terminals open at 80 x 24, and the
// calendar's screens all have a spare row. In that order:
//   1. a row equal to the row above or below it (the main screen's blank
//      rows inside the frame): the picture loses nothing but its height;
//   2. a row that shows nothing, blanks in one background (the help screen's
//      last row);
//   3. failing both, the row that shows the least text: the fewest letters,
//      digits and signs, then the fewest glyphs at all, so that a frame's
//      edge goes before a line of words.
// The row the cursor stands on, when it is shown, is never left out: it is
// where the user types. Among rows that do equally well, the one left out
// last time stays out, so that a change elsewhere on the screen does not
// shift the rows in between; otherwise the topmost goes.
#pragma once

#include "platform/console.h"

namespace qx {

// The row (1 to 25) to leave out of the console's picture; `current` is the
// row left out last time, 0 when none.
int rowToLeaveOut(const Console& console, int current = 0);

}  // namespace qx
