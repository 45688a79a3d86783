// Assertions on the cells of a console, for tests: the text at a place and
// the colours it is drawn in. A failure shows the whole screen.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/console.h"

namespace qx {

// EXPECT that the cells from (row, column) read `expected` (UTF-8) and, when
// given, all have colours (fg, bg); on failure the message shows the screen.
::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, int fg = -1, int bg = -1);

}  // namespace qx
