// Golden screens: a whole 80 x 25 screen written down once, as files that the
// unit tests and the end-to-end tests both read. A screen is three planes in
// tests/golden/: NAME.txt holds the 25 rows as UTF-8, NAME.fg and NAME.bg
// one character per cell for the colours (0-9, a-v for 10-31, as the failure
// dumps print them), and after a blank line the name of each colour the
// plane uses ("b lightCyan", "u blinking yellow"). Run a test with
// QXCAL_UPDATE_GOLDEN=1 to write the planes from what the program drew
// instead of comparing; then read the diff.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/console.h"

namespace qx {

// Every cell of the console against the golden screen `name`: characters and
// both colours. The message lists the cells that differ and shows the screen.
::testing::AssertionResult matchesGolden(const Console& console, std::string_view name);

}  // namespace qx
