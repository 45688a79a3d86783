// Two days and nights of the calendar on the headless clock: left open from
// the morning of December 30, 1999 past the end of 1999, with an alarm set
// and the screen saver on, and a key now and then. Every wait must end, the
// wait loop must keep sleeping rather than spin, the screen must stay a
// screen, and the memory the program holds must not grow with the hours.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "testkit/scenario.h"

namespace qx {
namespace {

constexpr double kHour = 3600;

bool coloursInRange(const Console& con) {
  for (int r = 1; r <= Console::kRows; ++r) {
    for (int c = 1; c <= Console::kColumns; ++c) {
      if (con.at(r, c).fg > 31 || con.at(r, c).bg > 7) return false;
    }
  }
  return true;
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST(LongRun, FortyEightHoursAcrossMidnightAndTheEndOf1999) {
  Scenario w("1999-12-30 10:00:00", "A:10:30");
  // A key every 47 minutes: F10 leaves the saver, F2 is refused, J toggles
  // the jingle (the next pass is a December one), O clears what alarm is left.
  const std::vector<std::string> keys = {"<F10>", "<F2>", "J", "<F10>", "O"};
  int n = 0;
  for (double t = 2820; t < 48 * kHour; t += 2820) {
    w.keysAt(t, keys[n++ % keys.size()]);
  }

  long pollsAtCheck = 0;
  double lastCheck = 0;
  std::size_t heapAtDayOne = 0, heapAtDayTwo = 0;
  bool screenSound = true;
  bool neverSpun = true;
  int saverStarts = 0;
  bool alarmRang = false;
  w.onArm = [&] { ++saverStarts; };
  w.beforePoll = [&] {
    double now = w.hp.time.elapsed();
    alarmRang = alarmRang || w.text(22, 26, 20) == "Time Alarm Set for: ";
    if (now - lastCheck < kHour) return;
    // Sleeping until the clock text turns means about one poll a second.
    neverSpun = neverSpun && static_cast<double>(w.polls - pollsAtCheck) < 3 * (now - lastCheck);
    screenSound = screenSound && coloursInRange(w.hp.console);
    pollsAtCheck = w.polls;
    lastCheck = now;
    // What the test doubles record grows with the hours; the program's own
    // memory must not.
    w.hp.speaker.clear();
    w.waits.clear();
    w.pollTimeouts.clear();
    w.pollTimeouts.shrink_to_fit();
    if (heapAtDayOne == 0 && now >= 24 * kHour) heapAtDayOne = heapInUse();
    if (heapAtDayTwo == 0 && now >= 47 * kHour) heapAtDayTwo = heapInUse();
  };
  w.hp.keyboard.setIdleAllowance(kHour);
  EXPECT_FALSE(w.run()) << "the scenario ends when its keys do, never by itself";

  EXPECT_GE(w.hp.time.elapsed(), 48 * kHour);
  // The midnight that left 1999 put the clock on the calendar's 01-02-1993.
  EXPECT_EQ(w.hp.clock.date(), "01-02-1993");
  EXPECT_TRUE(neverSpun);
  EXPECT_TRUE(alarmRang);
  // The saver came back after every key that left it, through both nights.
  EXPECT_GE(saverStarts, 20);
  EXPECT_TRUE(screenSound);
  EXPECT_TRUE(w.app.state.alarm.alarmTime().empty()) << "the alarm rang once and is gone";
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // A sanitizer's allocator keeps its own books (mallinfo2 reads 0 there);
  // elsewhere a day adds nothing but noise.
  ASSERT_GT(heapAtDayOne, 0u);
  ASSERT_GT(heapAtDayTwo, 0u);
  EXPECT_LT(heapAtDayTwo, heapAtDayOne + std::size_t{64} * 1024)
      << heapAtDayOne << " then " << heapAtDayTwo;
#endif
}

}  // namespace
}  // namespace qx
