#include "platform/tty/screen_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qx {
namespace {

Look look(char32_t glyph, int fg, int bg, bool bold = false) { return {glyph, fg, bg, bold}; }

class ScreenWriterTest : public testing::Test {
 protected:
  // The plain way, which the painter always weighs; the economical one is
  // tested on its own further down.
  ScreenWriterTest() {
    writer.setSize(25, 80);
    writer.economize(false);
  }

  TerminalCaps caps = TerminalCaps::ansi();
  ScreenWriter writer{caps};
};

TEST_F(ScreenWriterTest, TheShortestMoveFromWhereTheCursorStands) {
  const struct {
    int fromRow, fromColumn, toRow, toColumn;
    const char* bytes;
  } moves[] = {
      {3, 74, 3, 73, "\b"},         {3, 74, 3, 72, "\b\b"},     {3, 74, 3, 70, "\x1b[4D"},
      {3, 70, 3, 71, "\x1b[C"},     {3, 10, 3, 60, "\x1b[61G"}, {3, 60, 3, 2, "\x1b[3G"},
      {3, 74, 4, 74, "\x1b[5;75H"}, {3, 74, 3, 74, ""},
  };
  for (const auto& m : moves) {
    writer.moveTo(m.fromRow, m.fromColumn);
    writer.take();
    // What the painter weighs against writing cells again.
    EXPECT_EQ(writer.moveCost(m.toRow, m.toColumn), std::strlen(m.bytes));
    writer.moveTo(m.toRow, m.toColumn);
    EXPECT_EQ(writer.take(), m.bytes) << m.fromColumn << " to " << m.toColumn;
  }
  writer.forget();
  writer.moveTo(3, 73);
  EXPECT_EQ(writer.take(), "\x1b[4;74H") << "from nowhere known";
}

TEST_F(ScreenWriterTest, AttributesAreAddedWhereTheyCanBeAndResetWhereOneGoes) {
  writer.put(0, 0, look('a', 3, 4, true));
  EXPECT_EQ(writer.take(), "\x1b[1;1H\x1b[m\x1b[1m\x1b[33m\x1b[44ma") << "first a reset: unknown";
  writer.put(0, 1, look('b', 3, 4, true));
  EXPECT_EQ(writer.take(), "b");
  writer.put(0, 2, look('c', 2, 4, true));
  EXPECT_EQ(writer.take(), "\x1b[32mc");
  writer.put(0, 3, look('d', 2, 4));
  EXPECT_EQ(writer.take(), "\x1b[m\x1b[32m\x1b[44md") << "bold off";
  writer.put(0, 4, look('e', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[me") << "the terminal's default colours";
  writer.put(0, 5, look(U'\x2550', 200, 9));
  EXPECT_EQ(writer.take(), "\x1b[38;5;200m\x1b[101m\xE2\x95\x90");
  writer.put(0, 6, look('f', Look::kRgb | 0xAA5500, Look::kRgb | 0x0000AA));
  EXPECT_EQ(writer.take(), "\x1b[38;2;170;85;0m\x1b[48;2;0;0;170mf");
}

TEST_F(ScreenWriterTest, AnUnderlineIsSetByItselfAndTakenAwayByAReset) {
  Look underlined{'u', -1, -1};
  underlined.underline = true;
  writer.put(0, 0, look('a', -1, -1));
  writer.take();
  writer.put(0, 1, underlined);
  EXPECT_EQ(writer.take(), "\x1b[4mu");
  underlined.glyph = 'v';
  writer.put(0, 2, underlined);
  EXPECT_EQ(writer.take(), "v") << "still underlined";
  writer.put(0, 3, look('w', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[mw") << "underline off";
}

// A direct-colour description (xterm-direct) takes setaf 8 and up as an RGB
// number: the bright colours go out in their own SGR form instead.
TEST_F(ScreenWriterTest, ADirectColourTerminalGetsTheBrightColoursAsTheirOwnSgr) {
  caps.colors = 1 << 24;
  caps.setaf =
      "\x1b[%?%p1%{8}%<%t3%p1%d%e38:2::%p1%{65536}%/%d:%p1%{256}%/%{255}%&%d:%p1%{255}%&%d%;m";
  ScreenWriter direct{caps};
  direct.setSize(25, 80);
  direct.economize(false);
  direct.put(0, 0, look('a', 11, 1));
  EXPECT_EQ(direct.take(), "\x1b[1;1H\x1b[m\x1b[93m\x1b[41ma");
  direct.put(0, 1, look('b', 3, 9));
  EXPECT_EQ(direct.take(), "\x1b[33m\x1b[101mb");
}

TEST_F(ScreenWriterTest, WithoutSafeMovesInAttributesTheyAreResetFirst) {
  caps.moveInAttributes = false;
  writer.put(0, 0, look('a', 3, 4));
  writer.take();
  writer.put(5, 0, look('b', 3, 4));
  EXPECT_EQ(writer.take(), "\x1b[m\x1b[6;1H\x1b[33m\x1b[44mb");
}

TEST_F(ScreenWriterTest, TheLastCellOfTheTerminal) {
  writer.put(24, 79, look('x', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[25;80H\x1b[mx");
  writer.put(24, 78, look('y', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[25;79Hy") << "the cursor's place is not trusted after the edge";

  // A terminal that wraps at once would scroll: the wrap goes off for it, or
  // the cell is left alone.
  caps.eatNewlineGlitch = false;
  writer.put(24, 79, look('x', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[?7lx\x1b[?7h");
  caps.rmam.clear();
  writer.put(24, 79, look('x', -1, -1));
  EXPECT_EQ(writer.take(), "");
  writer.put(23, 79, look('x', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[24;80Hx") << "other cells of the last column are fine";
}

// A description's strings that cannot be filled in safely count as missing:
// the move goes another way, and none of them is filled in on the way.
TEST_F(ScreenWriterTest, MovesGoAroundStringsThatCannotBeFilledIn) {
  caps.hpa = "\x1b[%i%p1%sG";
  caps.cub = "\x1b[%p1%sD";
  caps.cuf = "\x1b[%p1%sC";
  writer.moveTo(3, 74);
  writer.take();
  writer.moveTo(3, 72);
  EXPECT_EQ(writer.take(), "\b\b");
  writer.moveTo(3, 10);
  EXPECT_EQ(writer.take(), "\x1b[4;11H");
  writer.moveTo(3, 60);
  EXPECT_EQ(writer.take(), "\x1b[4;61H");
}

// Without cup (or with one that cannot be used) the row and the column are
// set apart.
TEST_F(ScreenWriterTest, WithoutCupTheCursorMovesByRowAndColumn) {
  caps.cup.clear();
  writer.moveTo(3, 73);
  EXPECT_EQ(writer.take(), "\x1b[4d\x1b[74G");
  writer.moveTo(3, 20);
  EXPECT_EQ(writer.take(), "\x1b[21G");
  writer.moveTo(4, 20);
  EXPECT_EQ(writer.take(), "\x1b[5d\x1b[21G");
}

// clear() leaves the cursor home and the attributes known to be the
// default, so what follows needs neither a move nor a reset.
TEST_F(ScreenWriterTest, AfterAClearTheCursorIsHomeAndNoAttributeIsSet) {
  writer.put(5, 5, look('a', 3, 4, true));
  writer.take();
  writer.clear();
  EXPECT_EQ(writer.take(), "\x1b[m\x1b[H\x1b[2J");
  writer.put(0, 0, look(' ', -1, -1));
  EXPECT_EQ(writer.take(), " ");
  writer.resetAttributes();
  EXPECT_EQ(writer.take(), "") << "nothing set, nothing to reset";
  writer.forget();
  writer.put(0, 1, look(' ', -1, -1));
  EXPECT_EQ(writer.take(), "\x1b[1;2H\x1b[m ") << "after forget() neither is known";
}

// An xterm-256color of 80 x 25: a repeat of the last character, erases of
// cells and of a row's end in the current background, a newline, and the
// ECMA-48 codes that take one attribute away.
class EconomicalWriterTest : public testing::Test {
 protected:
  EconomicalWriterTest() {
    caps.rep = "%p1%c\x1b[%p2%{1}%-%db";
    caps.ech = "\x1b[%p1%dX";
    caps.nel =
        "\x1b"
        "E";
    caps.rmul = "\x1b[24m";
    caps.backColorErase = true;
    writer.setSize(25, 80);
  }

  TerminalCaps caps = TerminalCaps::ansi();
  ScreenWriter writer{caps};
};

TEST_F(EconomicalWriterTest, ARunOfOneGlyphIsTheGlyphAndHowManyTimesMore) {
  writer.put(0, 0, look('x', -1, -1));
  writer.take();
  // A frame line of 78: three bytes of UTF-8 and the repeat's own escape.
  EXPECT_EQ(writer.repeatCost(look(U'\x2550', -1, -1), 78), 3U + 5U);
  writer.putRepeated(0, 1, look(U'\x2550', -1, -1), 78);
  EXPECT_EQ(writer.take(), "\xE2\x95\x90\x1b[77b");
  EXPECT_EQ(writer.column(), 79) << "the cursor after the run";
  EXPECT_EQ(writer.repeatCost(look('x', -1, -1), 1), 0U) << "one is no run";

  // Another form of the string repeats only what its %c sends: one byte.
  caps.rep = "\x1b[%p2%d;%p1%dr";
  EXPECT_EQ(writer.repeatCost(look(U'\x2550', -1, -1), 5), 0U);
  writer.putRepeated(3, 0, look('-', -1, -1), 5);
  EXPECT_EQ(writer.take(), "\x1b[4H\x1b[5;45r");

  // Up to the last cell of a terminal that wraps at once: that cell alone,
  // with the wrap off, after a repeat of the others.
  caps.rep = "%p1%c\x1b[%p2%{1}%-%db";
  caps.eatNewlineGlitch = false;
  writer.putRepeated(24, 70, look('-', -1, -1), 10);
  EXPECT_EQ(writer.take(), "\x1b[25;71H-\x1b[8b\x1b[?7l-\x1b[?7h");
}

TEST_F(EconomicalWriterTest, BlanksAreErasedWhereTheErasedCellsShowTheirBackground) {
  const struct {
    const char* what;
    bool bce;
    Look blank;
    bool erasable;
  } cases[] = {
      {"bce, a background", true, look(' ', 7, 4), true},
      {"no bce, a background", false, look(' ', 7, 4), false},
      {"no bce, the default background", false, look(' ', 7, -1), true},
      {"a glyph", true, look('x', 7, 4), false},
      {"reversed", true,
       [] {
         Look l = look(' ', -1, -1);
         l.reverse = true;
         return l;
       }(),
       false},
      {"underlined", true,
       [] {
         Look l = look(' ', -1, -1);
         l.underline = true;
         return l;
       }(),
       false},
  };
  for (const auto& c : cases) {
    caps.backColorErase = c.bce;
    EXPECT_EQ(writer.canErase(c.blank), c.erasable) << c.what;
  }
  caps.backColorErase = true;
  writer.erase(5, 10, look(' ', 7, 4), 12);
  EXPECT_EQ(writer.take(), "\x1b[6;11H\x1b[0;37;44m\x1b[12X") << "the cursor stays";
  writer.eraseToEnd(5, 30, look(' ', 3, 4));
  EXPECT_EQ(writer.take(), "\x1b[31G\x1b[K") << "any foreground will do for a blank";
  writer.economize(false);
  EXPECT_FALSE(writer.canErase(look(' ', 7, 4))) << "not the plain way";
  EXPECT_EQ(writer.eraseCost(3), 0U);
}

TEST_F(EconomicalWriterTest, AttributeEscapesAreJoinedAndTakenAwayOneByOne) {
  Look blinking = look('a', 3, 4);
  blinking.blink = true;
  writer.put(0, 0, blinking);
  EXPECT_EQ(writer.take(), "\x1b[H\x1b[0;5;33;44ma") << "the reset and all in one escape";
  writer.put(0, 1, look('b', 11, 4));
  EXPECT_EQ(writer.take(), "\x1b[25;93mb") << "blink off by its own code, the background kept";
  writer.put(0, 2, look(' ', 2, 4));
  EXPECT_EQ(writer.take(), " ") << "a blank in any foreground";
  writer.put(0, 3, look('c', 2, -1));
  EXPECT_EQ(writer.take(), "\x1b[0;32mc") << "a default colour takes a reset";
  // Without ECMA-48's own code for underline off, the description may know
  // no other off code either.
  caps.rmul = "\x1b[m";
  writer.put(0, 4, blinking);
  writer.take();
  writer.put(0, 5, look('d', 3, 4));
  EXPECT_EQ(writer.take(), "\x1b[0;33;44md");
}

TEST_F(EconomicalWriterTest, MovesToTheStartOfARowAndToTheNextRow) {
  const struct {
    int fromRow, fromColumn, toRow, toColumn;
    const char* bytes;
  } moves[] = {
      {3, 40, 4, 0,
       "\x1b"
       "E"},  // a newline
      {8, 0, 9, 4,
       "\x1b"
       "E\x1b[5G"},                // a newline and across, shorter than the position
      {4, 70, 5, 4, "\x1b[6;5H"},  // as long: the position
      {2, 5, 20, 0, "\x1b[21H"},   // the first column left out
      {2, 5, 20, 1, "\x1b[21;2H"},
  };
  for (const auto& m : moves) {
    writer.moveTo(m.fromRow, m.fromColumn);
    writer.take();
    EXPECT_EQ(writer.moveCost(m.toRow, m.toColumn), std::strlen(m.bytes));
    writer.moveTo(m.toRow, m.toColumn);
    EXPECT_EQ(writer.take(), m.bytes)
        << m.fromRow << "," << m.fromColumn << " to " << m.toRow << "," << m.toColumn;
  }
}

TEST(TerminalCaps, ParametersAreFilledInAndDelaysDropped) {
  EXPECT_EQ(param("\x1b[%i%p1%d;%p2%dH", 3, 73), "\x1b[4;74H");
  EXPECT_EQ(param("\x1b[%i%p1%d;%p2%dH$<5>", 0, 0), "\x1b[1;1H");
  EXPECT_EQ(param("\x1b[m\017$<2/>"), "\x1b[m\017");
  EXPECT_EQ(param(""), "");
  // The common cursor motions are filled in directly, as the interpreter
  // would (a delay at the end takes a string past the shortcut).
  TerminalCaps c = TerminalCaps::ansi();
  std::string ech = "\x1b[%p1%dX", repeatTail = "\x1b[%p2%{1}%-%db";
  for (const std::string* cap : {&c.cup, &c.vpa, &c.hpa, &c.cub, &c.cuf, &ech, &repeatTail}) {
    for (int n : {0, 1, 9, 10, 99, 100, 254}) {
      std::string filled = param(*cap + "$<1>", n, n / 2 + 3);
      EXPECT_EQ(param(*cap, n, n / 2 + 3), filled) << *cap << n;
      EXPECT_EQ(paramLength(*cap, n, n / 2 + 3), filled.size()) << *cap << n;
    }
  }
}

}  // namespace
}  // namespace qx
