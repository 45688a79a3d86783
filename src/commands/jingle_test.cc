// The December greeting and its jingle, through the real main cycle.
#include "commands/jingle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/screen_dump.h"
#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

const Tones kClick = {{125, 2}};

struct Played {
  double hz;  // 0 for a rest
  double seconds;
  friend bool operator==(const Played&, const Played&) = default;
};

void PrintTo(const Played& p, std::ostream* os) {
  *os << "{" << p.hz << " Hz, " << p.seconds << " s}";
}

std::vector<Played> jingleNotes(const HeadlessSpeaker& speaker) {
  std::vector<Played> out;
  for (const SoundEvent& e : speaker.events()) {
    if (e.kind == SoundEvent::Kind::tone) continue;
    out.push_back(
        {e.kind == SoundEvent::Kind::note ? e.hz : 0, std::round(e.length() * 1e6) / 1e6});
  }
  return out;
}

// The jingle is 25 notes and one rest.
int jinglesPlayed(const HeadlessSpeaker& speaker) {
  return static_cast<int>(jingleNotes(speaker).size()) / 26;
}

constexpr double E = 660, F = 704, G = 792, C = 528, D = 594;

TEST(Jingle, FiveStringsOfTwoSecondsInOctaveThree) {
  const std::vector<std::vector<Played>> expected = {
      {{E, .25}, {E, .25}, {E, .5}, {E, .25}, {E, .25}, {E, .5}},
      {{E, .25}, {G, .25}, {C, .375}, {D, .125}, {E, .5}, {0, .5}},
      {{F, .25},
       {F, .25},
       {F, .375},
       {F, .125},
       {F, .25},
       {E, .25},
       {E, .25},
       {E, .125},
       {E, .125}},
      {{G, .5}, {G, .5}, {F, .5}, {D, .5}},
      {{C, 2}},
  };
  HeadlessPlatform hp;
  // Twice: the second greeting starts from where the first one left the
  // player's settings and must sound the same.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < Jingle.size(); ++i) {
      SCOPED_TRACE(std::string(Jingle[i]) + " round " + std::to_string(round));
      hp.speaker.clear();
      double before = hp.time.elapsed();
      hp.music.play(Jingle[i]);
      EXPECT_NEAR(hp.time.elapsed() - before, 2.0, 1e-6);
      EXPECT_EQ(jingleNotes(hp.speaker), expected[i]);
      for (const SoundEvent& e : hp.speaker.events()) {
        if (e.kind == SoundEvent::Kind::note) {
          EXPECT_NEAR(e.soundSeconds, e.length() * 7 / 8, 1e-9);
        }
      }
    }
  }
}

TEST(Greeting, DecemberStartGreetsWithTheJingleAndTheSwitchOffHint) {
  Scenario w("1993-12-10 09:00:00", "A:23:30");
  w.run();
  // The jingle, then the click; the notes add up to ten seconds.
  double total = 0;
  for (const Played& p : jingleNotes(w.hp.speaker)) total += p.seconds;
  EXPECT_NEAR(total, 10.0, 1e-6);
  EXPECT_EQ(jinglesPlayed(w.hp.speaker), 1);
  EXPECT_EQ(w.hp.speaker.tones(), kClick);
  EXPECT_EQ(w.hp.speaker.events().back().kind, SoundEvent::Kind::tone);
  EXPECT_NEAR(w.hp.time.elapsed(), 13.0, 0.01) << "10 s of jingle, 3 s of hint";

  // The hint stands for 3 seconds under the greeting.
  ASSERT_EQ(w.waits.size(), 1u);
  const auto& hint = w.waits[0];
  EXPECT_EQ(hint.seconds, 3);
  // "Season's Greetings" on the hint line, how to switch the jingle off
  // above it, the alarm indicator at the top.
  EXPECT_TRUE(matchesGolden(hint.screen, "greeting-1993-12-10"));

  // Afterwards the hint is gone and the hint line is back.
  EXPECT_TRUE(screenHas(w.hp.console, 20, 24, blanks(34), {black, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 22, 18, " <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit "));
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 23:30:00 *", {lightGray, black}));
}

TEST(Greeting, JingleSwitchedOffOnTheCommandLineGreetsSilently) {
  Scenario w("1993-12-10 09:00:00", "A:23:30*");
  w.run();
  EXPECT_TRUE(w.hp.speaker.events().empty());
  EXPECT_TRUE(w.waits.empty());
  EXPECT_NEAR(w.hp.time.elapsed(), 0, 0.01);
  EXPECT_TRUE(screenHas(w.hp.console, 22, 18, " <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit "));
  EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* 23:30:00 *", {lightGray, black}));
}

TEST(Greeting, WhichPassesPlayTheJingle) {
  struct Case {
    std::string_view start;
    std::string_view keys;
    int jingles;
  } cases[] = {
      {"1993-12-10 09:00:00", "", 1},
      {"1993-11-10 09:00:00", "", 0},
      {"1994-01-10 09:00:00", "", 0},
      // Quiet passes.
      {"1993-12-10 09:00:00", "T<Enter>", 1},
      {"1993-12-10 09:00:00", "<Right><Left>", 1},
      {"1993-12-10 09:00:00", "<PgUp><PgDn>", 1},
      {"1993-12-10 09:00:00", "S<F10>", 1},
      // Passes that greet again.
      {"1993-11-10 09:00:00", "<Right>", 0},
      {"1993-12-10 09:00:00", "<F1>x", 2},
      {"1993-12-10 09:00:00", "<Right>C", 2},
      // J switches off (a silent greeting follows), J again plays at once.
      {"1993-12-10 09:00:00", "J", 1},
      {"1993-12-10 09:00:00", "JJ", 2},
      {"1993-11-10 09:00:00", "JJ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::string(c.keys));
    Scenario s(c.start);
    s.keys(c.keys);
    s.run();
    EXPECT_EQ(jinglesPlayed(s.hp.speaker), c.jingles);
  }
}

TEST(Greeting, JShowsTheNewStateForTwoSeconds) {
  Scenario w("1993-06-15 09:00:00");
  w.keys("<Alt-J>j");
  w.run();
  ASSERT_EQ(w.waits.size(), 2u);
  const char* states[] = {" OFF ", " ON "};
  for (int i = 0; i < 2; ++i) {
    const auto& notice = w.waits[i];
    EXPECT_EQ(notice.seconds, 2);
    EXPECT_TRUE(screenHas(notice.screen, 20, 28, "Jingle Toggle Status: ", {lightCyan, black}));
    EXPECT_TRUE(screenHas(notice.screen, 20, 50, states[i], {red, lightGray}));
  }
  EXPECT_EQ(w.hp.speaker.tones(), (Tones{{125, 2}, {125, 2}}));
  EXPECT_TRUE(screenHas(w.hp.console, 20, 28, blanks(28), {black, black}));
  EXPECT_TRUE(w.app.state.jingleOn);
  // The panel's star follows the state.
  EXPECT_TRUE(screenHas(w.hp.console, 18, 29, "*", {lightGray, black}));
}

TEST(Greeting, ChristmasGreetingLeavesTheHolidayNoticeForAQuietPass) {
  Scenario w("1993-12-25 09:00:00");
  w.hp.keyboard.checkpoint([&] { EXPECT_EQ(w.waitShowing(20, 34, "Happy Holiday!"), nullptr); });
  w.keys("T<Enter>");
  // An alarm already due: A's quiet pass draws the panel (and the notice)
  // again; it rings at the next poll (F2 is dropped), x stops it, and the
  // ring's notices owe no holiday notice.
  w.keys("A0830<Enter><F2>x");
  w.run();
  EXPECT_EQ(jinglesPlayed(w.hp.speaker), 1);
  int holidayNotices = 0;
  for (const auto& wait : w.waits) {
    holidayNotices += textAt(wait.screen, 20, 34, 14) == "Happy Holiday!";
  }
  EXPECT_EQ(holidayNotices, 2) << "after T, after A; none after the ring";
  auto tones = w.hp.speaker.tones();
  ASSERT_GE(tones.size(), 3u);
  EXPECT_EQ(std::vector(tones.end() - 3, tones.end()), (Tones{{175, 4}, {125, 2}, {175, 4}}))
      << "the chime is the last sound";
}

TEST(Greeting, KeysTypedDuringTheJingleRunAfterItInOrder) {
  // C at the home date is refused; the arrow then steps. Swapped, the arrow
  // would be undone by C; lost, the date would not move.
  Scenario s("1993-12-10 09:00:00");
  s.keysDuringWait("C");
  s.keysDuringWait("<Right>");
  s.hp.keyboard.checkpoint([&] { EXPECT_EQ(s.hp.clock.date(), "01-10-1993"); });
  s.run();
  EXPECT_EQ(jinglesPlayed(s.hp.speaker), 1);
  // Both keys came after the jingle, its click and the 3-second hint.
  EXPECT_EQ(s.tones(), (Tones{{125, 2}, {125, 2}}));
  EXPECT_GE(s.hp.time.elapsed(), 13.0);
}

}  // namespace
}  // namespace qx
