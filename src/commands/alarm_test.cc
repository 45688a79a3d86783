// The time alarm through the running calendar: setting it with A and from the
// command line, its indicator, when it falls due, the ringing with its
// repeated chime and running clock, the key that only stops it, and O.
#include "commands/alarm.h"

#include <gtest/gtest.h>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

const Tones kChime = {{175, 4}, {125, 2}, {175, 4}};

// Simulated seconds at which each chime was queued.
std::vector<double> chimeTimes(const HeadlessSpeaker& speaker) {
  std::vector<double> at;
  const auto& ev = speaker.events();
  for (std::size_t i = 0; i + 2 < ev.size(); ++i) {
    if (ev[i].hz == 175 && ev[i].ticks == 4 && ev[i + 1].hz == 125 && ev[i + 2].hz == 175 &&
        ev[i + 2].ticks == 4) {
      at.push_back(ev[i].queuedAt);
      i += 2;
    }
  }
  return at;
}

TEST(Alarm, SetWithAShowsTheIndicatorAndRingsWithinAPollOfItsMinute) {
  Scenario w("1993-11-10 08:14:50");
  w.keys("A");
  w.keys("081533");
  w.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 08:15:00 *", {lightGray, black}));
    EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 8 * 3600 + 15 * 60);
  });
  w.hp.keyboard.setIdleAllowance(20);
  w.run();

  // The Alt-O hint stood for 2 seconds after the click.
  ASSERT_FALSE(w.waits.empty());
  const Scenario::Wait& hint = w.waits[0];
  EXPECT_EQ(hint.seconds, 2);
  EXPECT_TRUE(screenHas(hint.screen, 20, 24, "Press <", {lightCyan, black}));
  EXPECT_TRUE(screenHas(hint.screen, 20, 31, "Alt-O", {yellow, black}));
  EXPECT_TRUE(screenHas(hint.screen, 20, 36, "> to Deactivate Alarm", {lightCyan, black}));
  EXPECT_EQ(w.hp.speaker.tones().front(), (std::pair<double, double>{125, 2}));

  std::vector<double> chimes = chimeTimes(w.hp.speaker);
  ASSERT_FALSE(chimes.empty());
  EXPECT_GE(chimes[0], 10.0);
  EXPECT_LT(chimes[0], 10.0 + 2 / kTicksPerSecond);
}

TEST(Alarm, RingingShowsItsMessageAndTheKeyThatStopsItRunsNoCommand) {
  // Set earlier than now: due on the very first poll after the pass.
  Scenario w("1993-11-10 09:00:00");
  w.keys("A");
  w.keys("0830<Enter>");
  w.keysAt(6, "<F1>");
  Console ringing;
  w.beforePoll = [&] {
    if (w.hp.time.elapsed() > 4 && w.hp.time.elapsed() < 5) ringing = w.hp.console;
  };
  w.run();

  std::vector<double> chimes = chimeTimes(w.hp.speaker);
  ASSERT_EQ(chimes.size(), 1u);
  // At the first check of the wait loop, whose first poll lasts at most
  // until the clock text turns.
  EXPECT_GE(chimes[0], 2.0);
  EXPECT_LE(chimes[0], 2.51);
  // The ring on the main screen: its message on the hint line and above
  // it, the indicator gone, the clock running.
  EXPECT_TRUE(matchesGolden(ringing, "alarm-ringing-1993-11-10"));

  // F1 was consumed: no help and no refusal tone, only the click of A and
  // the one chime.
  Tones expected = {{125, 2}};
  expected.insert(expected.end(), kChime.begin(), kChime.end());
  EXPECT_EQ(w.hp.speaker.tones(), expected);
  EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 0);
  EXPECT_TRUE(w.app.state.alarm.alarmTime().empty());
  EXPECT_TRUE(screenHas(w.hp.console, 20, 21, std::string(41, ' '), {black, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "            ", {black, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 22, 19, "<N>ew Date <"));
}

TEST(Alarm, TheChimeRepeatsEvery15SecondsWhileTheClockRunsWithoutSpinning) {
  struct Case {
    const char* start;
    const char* argument;
    int chimes;  // before the key at 50 s
  } cases[] = {
      {"1993-11-10 09:00:00", "A:09:00", 4},
      // The timer restarts at midnight; the chime must go on across it.
      {"1993-11-10 23:59:50", "A:23:59", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Scenario w(c.start);
    w.keysAt(50, "x");
    w.run(c.argument);
    std::vector<double> chimes = chimeTimes(w.hp.speaker);
    ASSERT_EQ(chimes.size(), static_cast<std::size_t>(c.chimes));
    for (std::size_t i = 1; i < chimes.size(); ++i) {
      EXPECT_NEAR(chimes[i] - chimes[i - 1], 15.0, 2 / kTicksPerSecond);
    }
    // The clock box was rewritten to the last half second before the key.
    std::string shown = w.text(4, 67, 8);
    std::string now = w.app.clock.time();
    EXPECT_EQ(shown.substr(0, 6), now.substr(0, 6));
    // About two polls a second: one for each turn of the clock text and the
    // chimes, never a spin.
    EXPECT_LT(w.polls, 160);
    EXPECT_TRUE(w.app.state.alarm.alarmTime().empty());
  }
}

// 0 seconds means no alarm, so midnight could never ring: the field refuses
// its last digit, the A command ends without an alarm when left, and O only
// clicks.
TEST(Alarm, AnAlarmOfMidnightIsRefusedAndNeverShownAsSet) {
  Scenario w("1993-11-10 00:00:30");
  w.keys("A");
  w.keys("0000<Esc><Esc>");
  w.keysAt(60, "o");
  w.hp.keyboard.setIdleAllowance(30);
  w.run();
  EXPECT_TRUE(chimeTimes(w.hp.speaker).empty());
  EXPECT_TRUE(w.app.state.alarm.alarmTime().empty());
  EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 0);
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, blanks(12)));
  // Only the Alt-O hint of A waited; O showed nothing.
  EXPECT_EQ(w.waits.size(), 1u);
  EXPECT_EQ(w.hp.speaker.tones(), (Tones{{175, 4}, {125, 2}, {125, 2}, {125, 2}}));
}

TEST(Alarm, OSwitchesASetAlarmOffWithItsMessage) {
  for (const char* key : {"O", "o", "<Alt-O>"}) {
    SCOPED_TRACE(key);
    Scenario w("1993-11-10 09:00:00");
    w.keys(key);
    w.run("A:10:00");
    EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 0);
    EXPECT_TRUE(w.app.state.alarm.alarmTime().empty());
    ASSERT_EQ(w.waits.size(), 1u);
    const Scenario::Wait& shot = w.waits[0];
    EXPECT_EQ(shot.seconds, 2);
    EXPECT_TRUE(
        screenHas(shot.screen, 20, 26, "Morlan Time Alarm Deactivated!", {lightCyan, black}));
    EXPECT_TRUE(screenHas(shot.screen, 2, 65, "            ", {black, black}));
    EXPECT_TRUE(screenHas(w.hp.console, 20, 26, std::string(31, ' '), {black, black}));
    EXPECT_EQ(w.hp.speaker.tones(), (Tones{{125, 2}}));
  }
}

TEST(Alarm, ACancelledAKeepsTheEarlierAlarmAndStillShowsTheHint) {
  Scenario w("1993-11-10 06:00:00");
  w.keys("a<Esc>");
  w.run("A:07:30");
  EXPECT_EQ(w.app.state.alarm.alarmTime(), "07:30:00");
  EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 27000);
  ASSERT_EQ(w.waits.size(), 1u);
  EXPECT_TRUE(screenHas(w.waits[0].screen, 20, 24, "Press <Alt-O> to Deactivate Alarm"));
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 07:30:00 *", {lightGray, black}));
}

TEST(Alarm, ANewAlarmReplacesTheOld) {
  Scenario w("1993-11-10 06:00:00");
  w.keys("<Alt-A>074559");
  w.run("A:07:30");
  EXPECT_EQ(w.app.state.alarm.alarmTime(), "07:45:00");
  EXPECT_EQ(w.app.state.alarm.alarmSeconds(), 27900);
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 07:45:00 *", {lightGray, black}));
}

TEST(Alarm, FromTheCommandLineWithTheJingleSwitchedOff) {
  Scenario w("1993-11-10 07:29:58");
  w.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 07:30:00 *", {lightGray, black}));
  });
  w.keysAt(10, " ");
  w.run("A:07:30*");
  EXPECT_FALSE(w.app.state.jingleOn);
  std::vector<double> chimes = chimeTimes(w.hp.speaker);
  ASSERT_EQ(chimes.size(), 1u);
  EXPECT_NEAR(chimes[0], 2.0, 2 / kTicksPerSecond);
  EXPECT_TRUE(w.app.state.alarm.alarmTime().empty());
}

}  // namespace
}  // namespace qx
