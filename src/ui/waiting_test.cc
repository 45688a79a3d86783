#include "ui/waiting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace qx {
namespace {

// The clock is drawn each time its text turns and once more for the key, and
// the wait sleeps in between instead of spinning.
TEST(WaitForAnyKey, DrawsTheClockAtEachTurnAndReturnsTheKey) {
  HeadlessPlatform hp("1993-01-15 10:00:00");
  hp.keyboard.keysAt(2.3, "q");
  std::vector<std::string> shown;
  std::vector<double> at;
  Key key = waitForAnyKey(hp.keyboard, hp.clock, [&] {
    shown.push_back(hp.clock.time());
    at.push_back(hp.time.elapsed());
  });
  EXPECT_EQ(keyName(key), "q");
  EXPECT_EQ(shown, (std::vector<std::string>{"10:00:01", "10:00:02", "10:00:02"}));
  ASSERT_EQ(at.size(), 3u);
  EXPECT_NEAR(at[0], 0.5 + kWakeMargin, 1e-6);
  EXPECT_NEAR(at[1], 1.5 + kWakeMargin, 1e-6);
  EXPECT_NEAR(at[2], 2.3, 1e-6);
}

TEST(WaitForAnyKey, AKeyAlreadyWaitingEndsItAfterOneDrawing) {
  HeadlessPlatform hp("1993-01-15 10:00:00");
  hp.keyboard.keys("x");
  int drawn = 0;
  EXPECT_EQ(keyName(waitForAnyKey(hp.keyboard, hp.clock, [&] { ++drawn; })), "x");
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(hp.time.elapsed(), 0.0);
}

}  // namespace
}  // namespace qx
