// Assertions on the cells of a console, for tests: the text at a place and
// the colours it is drawn in, by their names (ui/colors.h). A failure shows
// the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console.h"
#include "ui/colors.h"

namespace qx {

// The background alone, for blanks, whose foreground nobody sees.
struct Background {
  Color color;
};

// EXPECT that the cells from (row, column) read `expected` (UTF-8) and, when
// given, are all drawn in `colours` ({Color::yellow, Color::black}, or
// blinking({...})) or on that background; on failure the message shows the
// screen.
::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected);
::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, Style colours);
::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, Background background);

// "yellow on black", "blinking black on lightGray": a cell's colours by name.
std::string colourNames(int fg, int bg);
// One colour number by name: "lightCyan", "blinking red" for 16 to 31.
std::string colourName(int colour);

}  // namespace qx
