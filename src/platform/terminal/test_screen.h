// A screen of the platform's own for checking a terminal by eye or from the
// end-to-end tests, independent of the calendar: every colour pair, blinking
// text, the box-drawing characters and arrows, the name of each key as it
// arrives and a running clock. It is not reachable from the calendar; the
// program shows it instead of the calendar when QXCAL_TEST_SCREEN is set.
#pragma once

#include "platform/platform.h"

namespace qx {

// Runs until Esc; leaves a last line on the console the way the calendar's
// quit does, for the program to put on the normal screen.
int runTestScreen(Platform& platform);
// The last line alone, for an end by a signal.
void drawTestScreenEnd(Console& console);

}  // namespace qx
