/*
 * Drives ProgramClock from a time source moved by hand, so that each expected text follows from a
 * known moment. The tests wrap a source in a clock, then advance the source or set the clock, and
 * read the clock back. The time text shows the nearest second, while the ticks follow the
 * unrounded time. Where a set must or must not reach the source, the source itself is read.
 */
#include "platform/program_clock.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"

namespace qx {
namespace {

TEST(ProgramClock, ReadsDateAndTimeWithRoundedSeconds) {
  ManualTimeSource t(*parseStartMoment("1993-11-11 09:00:59", 0));
  ProgramClock clock(t);
  EXPECT_EQ(clock.date(), "11-11-1993");
  EXPECT_EQ(clock.time(), "09:00:59");
  t.advance(0.49);
  EXPECT_EQ(clock.time(), "09:00:59");
  t.advance(0.01);
  EXPECT_EQ(clock.time(), "09:01:00");
  // The ticks count from the unrounded 59.5 seconds, though the text already shows the next
  // minute.
  EXPECT_EQ(clock.ticks(), static_cast<long>((9 * 3600 + 59.5) * kTicksPerSecond));
}

TEST(ProgramClock, SetDateAcceptsThePcFormsAndRefusesTheRest) {
  // Two-digit years are taken as 19xx, so 02-29-92 is a leap day, 02-29-93 is not, and 01-05-01
  // falls before 1980, the earliest year accepted here.
  struct Case {
    const char* text;
    const char* after;  // nullptr: refused
  } cases[] = {
      {"2-15-93", "02-15-1993"},    {"12/25/1993", "12-25-1993"}, {"01-05-01", nullptr},
      {"02-29-93", nullptr},        {"02-29-92", "02-29-1992"},   {"13-01-93", nullptr},
      {"12-31-2099", "12-31-2099"}, {"01-01-2100", nullptr},      {"01-01-1979", nullptr},
      {"1-1-80", "01-01-1980"},     {"12-25", nullptr},           {"a-b-c", nullptr},
      {"12-25-93x", nullptr},
  };
  for (const Case& c : cases) {
    ManualTimeSource t(*parseStartMoment("1994-05-10 12:34:56", 0));
    ProgramClock clock(t);
    bool ok = clock.setDate(c.text);
    EXPECT_EQ(ok, c.after != nullptr) << c.text;
    EXPECT_EQ(clock.date(), c.after ? c.after : "05-10-1994") << c.text;
    EXPECT_EQ(clock.time(), "12:34:56") << c.text;
    EXPECT_EQ(t.now(), *parseStartMoment("1994-05-10 12:34:56", 0)) << "machine untouched";
  }
}

TEST(ProgramClock, SetTimeKeepsTheDateAndPassesMidnightLikeAClock) {
  ManualTimeSource t(*parseStartMoment("1993-12-31 10:00:00", 0));
  ProgramClock clock(t);
  EXPECT_FALSE(clock.setTime("24:00:00"));
  // Moves the offset by 13:59:59 and keeps the day, which leaves the clock one second short of
  // midnight.
  EXPECT_TRUE(clock.setTime("23:59:59"));
  EXPECT_EQ(clock.date(), "12-31-1993");
  t.advance(1.0);
  EXPECT_EQ(clock.date(), "01-01-1994");
  EXPECT_EQ(clock.time(), "00:00:00");
  EXPECT_EQ(clock.ticks(), 0);
}

// The last half second of a day rounds up into the next day's first second,
// never to a 25th hour.
TEST(ProgramClock, TheTimeTextRoundsOverMidnightToZeroHours) {
  // The text 00:00:00 stands for one full second, from 0.50 until just before 1.50.
  const struct {
    double after;  // seconds after 23:59:59
    const char* time;
  } cases[] = {
      {0.49, "23:59:59"}, {0.50, "00:00:00"}, {0.75, "00:00:00"}, {0.999, "00:00:00"},
      {1.0, "00:00:00"},  {1.49, "00:00:00"}, {1.50, "00:00:01"},
  };
  for (const auto& c : cases) {
    ManualTimeSource t(*parseStartMoment("1993-11-11 23:59:59", 0));
    ProgramClock clock(t);
    t.advance(c.after);
    EXPECT_EQ(clock.time(), c.time) << "23:59:59 + " << c.after;
  }
}

// However far into its second the clock stands, the text keeps until the
// moment untilTimeTextTurns names and changes right then.
TEST(ProgramClock, TheTimeTextTurnsWhenUntilTimeTextTurnsSays) {
  for (double into : {0.0, 0.25, 0.49, 0.5, 0.75, 0.999}) {
    ManualTimeSource t(*parseStartMoment("1993-11-11 09:00:59", 0));
    ProgramClock clock(t);
    t.advance(into);
    // The text turns at the next half second: at 0.25 the span is 0.25, and at 0.5, where it has
    // just turned, the span is a full 1.0, so the upper bound is inclusive.
    double span = clock.untilTimeTextTurns();
    EXPECT_GT(span, 0.0) << into;
    EXPECT_LE(span, 1.0) << into;
    std::string before = clock.time();
    t.advance(span - 0.001);
    EXPECT_EQ(clock.time(), before) << into;
    t.advance(0.001);
    EXPECT_NE(clock.time(), before) << into;
  }
}

TEST(ProgramClock, MachineModeSetsTheTimeSource) {
  ManualTimeSource t(*parseStartMoment("1994-05-10 12:00:00", 0));
  ProgramClock clock(t, /*setsMachineClock=*/true);
  ASSERT_TRUE(clock.setDate("12-25-93"));
  // Read from the source, since the clock would show the new date even if its offset alone had
  // moved.
  EXPECT_EQ(formatClockDate(dateOf(t.now())), "12-25-1993");
}

}  // namespace
}  // namespace qx
