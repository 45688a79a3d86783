// The screen saver through the real main cycle: when it starts, its walking
// banner, the ways out (F10, a due alarm) and the Alt-F1 switch.
#include "commands/screen_saver.h"

#include <gtest/gtest.h>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

// A key no command claims; it makes a click when the dispatch gets it.
constexpr std::string_view kF2 = "<F2>";

// A black top row and the banner somewhere below it.
bool saverShowing(const Console& con) {
  if (textAt(con, 1, 1, 80) != blanks(80)) return false;
  for (int row = 3; row <= 24; row += 3) {
    if (textAt(con, row, 20, 13) == "   Press <F10") return true;
  }
  return false;
}

bool mainScreenShowing(const Console& con) {
  return textAt(con, 1, 28, 26) == " QX-Morlan Tarlovinesque+ ";
}

TEST(ScreenSaver, StartsAfter120IdleSecondsNotBefore) {
  struct Case {
    double keyAt;
    bool saverFirst;  // the saver had started when the key came
  } cases[] = {{119.95, false}, {120.05, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyAt);
    Scenario s("1993-06-15 09:00:00");
    s.keysAt(c.keyAt, kF2);
    s.hp.keyboard.checkpoint([&] {
      EXPECT_EQ(saverShowing(s.hp.console), c.saverFirst) << s.screen();
      // Under the saver the key is not read; before it, it is refused.
      EXPECT_EQ(s.tones(), (c.saverFirst ? Tones{} : Tones{{125, 2}}));
    });
    s.run();
  }
}

TEST(ScreenSaver, BannerWalksDownInStepsOfThreeRowsUntilF10) {
  Scenario s("1993-06-15 09:00:00");
  s.keys("S");
  auto lookAt = [&](double t, std::function<void()> check) {
    s.keysAt(t, kF2);
    s.hp.keyboard.checkpoint(std::move(check));
  };
  // The first step: the banner on rows 2 to 4 of a black screen.
  lookAt(0.5, [&] { EXPECT_TRUE(matchesGolden(s.hp.console, "screen-saver-first-step")); });
  // A second into the step the time box is written again.
  lookAt(1.5, [&] {
    EXPECT_TRUE(screenHas(s.hp.console, 3, 64, " 09:00:01 ", {black, lightGray}));
  });
  lookAt(2.5, [&] {
    EXPECT_TRUE(screenHas(s.hp.console, 2, 1, blanks(78), {black, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 6, 20, "   Press <", {black, lightGray}));
  });
  // Eight steps cover rows 2 to 23; the ninth starts at the top again.
  lookAt(14.5, [&] {
    EXPECT_TRUE(screenHas(s.hp.console, 24, 20, "   Press <", {black, lightGray}));
  });
  lookAt(16.5, [&] {
    EXPECT_TRUE(screenHas(s.hp.console, 3, 20, "   Press <", {black, lightGray}));
    EXPECT_TRUE(screenHas(s.hp.console, 24, 1, blanks(78), {black, black}));
  });
  // F10 in the middle of a one-second wait ends the saver there and then; the
  // keys typed under it are dropped by the redraw.
  s.keysAt(17.3, "<F10>");
  s.keys(kF2);
  s.hp.keyboard.checkpoint([&] {
    EXPECT_NEAR(s.hp.time.elapsed(), 17.3, 1e-6);
    EXPECT_TRUE(mainScreenShowing(s.hp.console)) << s.screen();
    EXPECT_EQ(s.tones(), Tones{});
  });
  // The trap is gone: F10 is an ordinary, refused key again.
  s.keys("<F10>");
  s.run();
  EXPECT_EQ(s.tones(), (Tones{{125, 2}}));
}

TEST(ScreenSaver, ADueAlarmEndsItWithinAStepAndRingsOnTheRedrawnScreen) {
  // December with the jingle on: the greeting takes the first 13 seconds, then
  // S; the alarm falls due 120 seconds later.
  Scenario w("1993-12-10 09:57:47", "A:10:00");
  w.keys("S");
  w.hp.keyboard.setIdleAllowance(125);
  double firstPollAfter = -1;
  bool indicatorShown = true;
  w.beforePoll = [&] {
    if (firstPollAfter >= 0 || w.hp.time.elapsed() < 14) return;
    firstPollAfter = w.hp.time.elapsed();
    indicatorShown = textAt(w.hp.console, 2, 65, 12) != blanks(12);
    EXPECT_TRUE(mainScreenShowing(w.hp.console)) << dumpScreen(w.hp.console);
  };
  w.run();
  // Due at 10:00:00, noticed at the next step; the pass after it is quiet.
  EXPECT_GT(firstPollAfter, 133);
  EXPECT_LT(firstPollAfter, 135.1);
  EXPECT_FALSE(indicatorShown);
  int notes = 0;
  for (const SoundEvent& e : w.hp.speaker.events()) notes += e.kind != SoundEvent::Kind::tone;
  EXPECT_EQ(notes, 26) << "only the greeting at the start plays the jingle";
  EXPECT_EQ(w.hp.speaker.tones(), (Tones{{125, 2}, {175, 4}, {125, 2}, {175, 4}}));
  EXPECT_TRUE(screenHas(w.hp.console, 22, 26, "Time Alarm Set for: ", {yellow, black}));
}

TEST(ScreenSaver, AltF1SwitchesTheIdleStartAndDropsKeysTypedMeanwhile) {
  Scenario w("1993-06-15 09:00:00");
  w.keys("<Alt-F1>");
  // Typed during the notice: discarded, so the jingle stays on.
  w.keysDuringWait("J");
  // Switched off, the saver has not started in five idle minutes.
  w.keysAt(300, "<Alt-F1>");
  w.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(mainScreenShowing(w.hp.console));
    EXPECT_TRUE(w.app.state.saverOn);
  });
  w.run();
  EXPECT_TRUE(w.app.state.jingleOn);
  EXPECT_EQ(w.hp.speaker.tones(), (Tones{{125, 2}, {125, 2}}));
  ASSERT_EQ(w.waits.size(), 2u);
  const char* states[] = {" OFF ", " ON "};
  for (int i = 0; i < 2; ++i) {
    const auto& notice = w.waits[i];
    EXPECT_EQ(notice.seconds, 3);
    EXPECT_TRUE(screenHas(notice.screen, 20, 28, "Screen Saver Status = ", {lightCyan, black}));
    EXPECT_TRUE(screenHas(notice.screen, 20, 50, states[i], {black, lightGray}));
  }
  EXPECT_TRUE(screenHas(w.hp.console, 20, 28, blanks(30), {black, black}));
}

TEST(ScreenSaver, EscLeavesItOnlyWithTheSecondKeyBindings) {
  for (bool altKeys : {false, true}) {
    SCOPED_TRACE(altKeys ? "with --alt-keys" : "without");
    Scenario s("1993-06-15 09:00:00");
    s.app.preferences.altKeys = altKeys;
    s.keys("S");
    s.keysAt(3.3, "<Esc>");
    s.keysAt(6.5, "<F4>");  // refused with and without them
    s.hp.keyboard.checkpoint([&] {
      EXPECT_EQ(saverShowing(s.hp.console), !altKeys) << s.screen();
      EXPECT_EQ(mainScreenShowing(s.hp.console), altKeys) << s.screen();
    });
    // Esc under the saver neither quits nor reaches the main screen later.
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.hp.clock.date(), "06-15-1993");
    EXPECT_EQ(s.tones(), (altKeys ? Tones{{125, 2}} : Tones{}));
  }
}

TEST(ScreenSaver, SStartsItAlsoWhenSwitchedOff) {
  Scenario s("1993-06-15 09:00:00");
  s.keys("<Alt-F1>s");
  s.hp.keyboard.checkpoint([&] { EXPECT_TRUE(saverShowing(s.hp.console)) << s.screen(); });
  s.run();
  EXPECT_FALSE(s.app.state.saverOn);
}

int notesPlayed(const HeadlessSpeaker& speaker) {
  int notes = 0;
  for (const SoundEvent& e : speaker.events()) notes += e.kind != SoundEvent::Kind::tone;
  return notes;
}

// A saver that the idle time started makes the pass after it quiet, as S
// does: F10 in December brings the calendar back without the jingle again.
TEST(ScreenSaver, ThePassAfterAnIdleSaverIsQuiet) {
  Scenario s("1993-12-10 09:00:00");
  // The greeting takes 13 seconds; the saver starts 120 seconds later.
  s.keysAt(150, "<F10>");
  s.run();
  EXPECT_TRUE(mainScreenShowing(s.hp.console)) << s.screen();
  EXPECT_EQ(notesPlayed(s.hp.speaker), 26) << "only the greeting at the start plays the jingle";
}

// The saver that ends for a due alarm hides the indicator of the pass that
// follows, and no other: the next alarm set shows its indicator again.
TEST(ScreenSaver, AfterTheAlarmItEndedTheNextAlarmShowsItsIndicator) {
  Scenario s("1993-06-15 09:57:47", "A:10:00");
  s.keys("S");
  // The alarm ends the saver at about 134 seconds and rings; x stops it.
  s.keysAt(140, "x");
  s.keys("A1100<Enter>");
  s.run();
  EXPECT_TRUE(screenHas(s.hp.console, 2, 65, "* 11:00:00 *", {lightGray, black})) << s.screen();
}

}  // namespace
}  // namespace qx
