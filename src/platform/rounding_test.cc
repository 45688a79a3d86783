/*
 * Checks the rounding helpers against a table of expected results, including negatives, where the
 * integer cast alone would truncate toward zero.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(Rounding, AsTheMathsLibraryRoundsForTheValuesMetHere) {
  const struct {
    double x, floor, ceil;
    long long rounded;
  } cases[] = {
      {0.0, 0, 0, 0},
      {0.49, 0, 1, 0},
      {0.5, 0, 1, 1},
      {2.5, 2, 3, 3},
      {-0.5, -1, -0.0, -1},
      {-2.5, -3, -2, -3},
      {-1.0, -1, -1, -1},
      {7.0, 7, 7, 7},
      {86399.999, 86399, 86400, 86400},
      {1193180.0 / 125, 9545, 9546, 9545},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(floorOf(c.x), c.floor) << c.x;
    EXPECT_EQ(ceilOf(c.x), c.ceil) << c.x;
    EXPECT_EQ(roundToInteger(c.x), c.rounded) << c.x;
  }
  EXPECT_DOUBLE_EQ(fractionOf(36000.75), 0.75);
  // The floor of -0.25 is -1, so the fraction stays positive: -0.25 + 1 = 0.75.
  EXPECT_DOUBLE_EQ(fractionOf(-0.25), 0.75);
}

}  // namespace
}  // namespace qx
