#include "platform/music_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace qx {
namespace {

// A sound as the player queued it: pitch (0 for a rest) and whole length.
struct Played {
  double hz;
  double seconds;
  friend bool operator==(const Played&, const Played&) = default;
};

void PrintTo(const Played& p, std::ostream* os) {
  *os << "{" << p.hz << " Hz, " << p.seconds << " s}";
}

std::vector<Played> played(const HeadlessSpeaker& speaker) {
  std::vector<Played> out;
  for (const SoundEvent& e : speaker.events()) {
    double hz = e.kind == SoundEvent::Kind::note ? e.hz : 0;
    // Rounded to the microsecond so that table rows can be exact.
    out.push_back({hz, std::round(e.length() * 1e6) / 1e6});
  }
  return out;
}

TEST(MusicPlayer, NotesSoundSevenEighthsOfTheirLength) {
  HeadlessPlatform hp;
  hp.music.play("O3 L8 E");
  ASSERT_EQ(hp.speaker.events().size(), 1u);
  const SoundEvent& e = hp.speaker.events()[0];
  EXPECT_EQ(e.kind, SoundEvent::Kind::note);
  EXPECT_DOUBLE_EQ(e.hz, 660);
  EXPECT_DOUBLE_EQ(e.soundSeconds, 0.25 * 7 / 8);
  EXPECT_DOUBLE_EQ(e.silenceSeconds, 0.25 / 8);
}

TEST(MusicPlayer, PitchesDoubleWithEachOctave) {
  struct Case {
    const char* macro;
    double hz;
  } cases[] = {
      {"O0 C", 66},   {"O0 D", 74.25}, {"O0 B", 123.75}, {"O3 A", 880},
      {"O4 G", 1584}, {"O6 C", 4224},  {"o2 f", 352},
  };
  for (const Case& c : cases) {
    HeadlessPlatform hp;
    hp.music.play(c.macro);
    ASSERT_EQ(hp.speaker.events().size(), 1u) << c.macro;
    EXPECT_DOUBLE_EQ(hp.speaker.events()[0].hz, c.hz) << c.macro;
  }
}

TEST(MusicPlayer, LengthsDotsAndRests) {
  struct Case {
    const char* macro;
    std::vector<Played> expected;
  } cases[] = {
      {"O3 C", {{528, 0.5}}},  // the player starts with quarter notes
      {"O3 L1 C", {{528, 2}}},
      {"O3 L64 C", {{528, 2.0 / 64}}},
      {"O3 L8 C4 C", {{528, 0.5}, {528, 0.25}}},  // an own length does not stick
      {"O3 C.", {{528, 0.75}}},
      {"O3 C..", {{528, 0.875}}},
      {"O3 C16.", {{528, 0.1875}}},
      {"P4 P2.", {{0, 0.5}, {0, 1.5}}},
  };
  for (const Case& c : cases) {
    HeadlessPlatform hp;
    hp.music.play(c.macro);
    EXPECT_EQ(played(hp.speaker), c.expected) << c.macro;
  }
}

TEST(MusicPlayer, ForegroundReturnsWhenTheNotesHaveSoundedBackgroundAtOnce) {
  HeadlessPlatform hp;
  EXPECT_TRUE(hp.music.play("L4 CDEF"));
  EXPECT_NEAR(hp.time.elapsed(), 2.0, 1e-6);
  hp.music.play("MB CDEF");
  EXPECT_NEAR(hp.time.elapsed(), 2.0, 1e-6);
  EXPECT_FALSE(hp.music.foreground());
  // The foreground wait covers what the background string left queued.
  hp.music.play("MF C");
  EXPECT_NEAR(hp.time.elapsed(), 4.5, 1e-6);
}

TEST(MusicPlayer, SettingsPersistFromOneStringToTheNext) {
  HeadlessPlatform hp;
  hp.music.play("O2 L16");
  hp.music.play("C");
  EXPECT_EQ(played(hp.speaker), (std::vector<Played>{{264, 0.125}}));
  EXPECT_EQ(hp.music.octave(), 2);
  EXPECT_EQ(hp.music.defaultLength(), 16);
}

// What the player does not know is skipped; what it knows around it plays.
TEST(MusicPlayer, AnythingOutsideTheNotationIsSkipped) {
  struct Case {
    const char* macro;
    std::vector<Played> expected;
  } cases[] = {
      {"", {}},
      {"     ", {}},
      {"123 45", {}},                 // bare numbers
      {"X9 Z T200 N12 < > ! ~", {}},  // other letters and signs
      {"O3 O9 C", {{528, 0.5}}},      // octave out of range keeps the octave
      {"O3 O C", {{528, 0.5}}},       // octave without a number
      {"O3 L0 C L65 C L C", {{528, 0.5}, {528, 0.5}, {528, 0.5}}},
      {"O3 C0 C65 C99999999999999999999", {{528, 0.5}, {528, 0.5}, {528, 0.5}}},
      {"O3 C# D+ E-", {{528, 0.5}, {594, 0.5}, {660, 0.5}}},  // sharps play natural
      {"P P0 P65 P", {}},                                     // rests need a length in range
      {". .. O3 .C", {{528, 0.5}}},                           // stray dots
      {"M MN ML MS O3 C", {{528, 0.5}}},                      // other music modes
      {"O3 C\t\nD", {{528, 0.5}, {594, 0.5}}},                // control characters
      {"O3 C\xE9\xFF", {{528, 0.5}}},                         // bytes above 127
  };
  for (const Case& c : cases) {
    HeadlessPlatform hp;
    hp.music.play(c.macro);
    EXPECT_EQ(played(hp.speaker), c.expected) << c.macro;
    EXPECT_TRUE(hp.music.foreground()) << c.macro;
  }
}

TEST(MusicPlayer, ForegroundWaitEndsEarlyWhenTheF10TrapFires) {
  HeadlessPlatform hp;
  hp.keyboard.keysAt(0.5, "<F10>");
  hp.keyboard.armF10Trap(false);
  EXPECT_FALSE(hp.music.play("L1 C"));
  EXPECT_NEAR(hp.time.elapsed(), 0.5, 1e-6);
  hp.keyboard.disarmF10Trap();
}

// Random strings from the notation's own characters and a few foreign ones:
// whatever comes, every sound is a real note or rest of a length the
// notation allows, and the foreground play returns when they have sounded.
TEST(MusicPlayer, RandomStringsPlayOnlyWhatTheyQueue) {
  const std::string alphabet = "CDEFGABPOLMFBN0123456789.#+- cdeg\x01\xff";
  std::mt19937 random(1993);
  // One player throughout, so settings also carry from string to string.
  HeadlessPlatform hp;
  for (int run = 0; run < 2000; ++run) {
    std::string macro;
    int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) macro += alphabet[random() % alphabet.size()];
    hp.speaker.clear();
    double before = hp.time.elapsed();
    hp.music.play("MF " + macro + " MF");
    double total = 0;
    for (const SoundEvent& e : hp.speaker.events()) {
      total += e.length();
      EXPECT_GT(e.length(), 2.0 / 64 - 1e-9) << macro;
      EXPECT_LT(e.length(), 4.0) << macro;
      if (e.kind == SoundEvent::Kind::note) {
        EXPECT_GE(e.hz, 66) << macro;
        EXPECT_LE(e.hz, 123.75 * 64) << macro;
      }
    }
    EXPECT_NEAR(hp.time.elapsed() - before, total, 1e-6) << macro;
  }
}

}  // namespace
}  // namespace qx
