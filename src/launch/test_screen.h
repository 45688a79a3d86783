// A screen of the platform's own for checking a terminal by eye or from the
// end-to-end tests, independent of the calendar: every colour pair, blinking
// text, the box-drawing characters and arrows, how blinking and colours are
// presented, the name of each key as it arrives and a running clock. It is not reachable from the
// calendar; the program shows it instead of the calendar when QXCAL_TEST_SCREEN is set.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace qx {

// Runs until Esc; leaves a last line on the console the way the calendar's
// quit does, for the program to put on the normal screen.
// `presentation` is a line saying how blink and colours reach the terminal.
int runTestScreen(Platform& platform, std::string_view presentation);
// The last line alone, for an end by a signal.
void drawTestScreenEnd(Console& console);

}  // namespace qx
