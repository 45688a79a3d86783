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

TEST(TerminalCaps, ParametersAreFilledInAndDelaysDropped) {
  EXPECT_EQ(param("\x1b[%i%p1%d;%p2%dH", 3, 73), "\x1b[4;74H");
  EXPECT_EQ(param("\x1b[%i%p1%d;%p2%dH$<5>", 0, 0), "\x1b[1;1H");
  EXPECT_EQ(param("\x1b[m\017$<2/>"), "\x1b[m\017");
  EXPECT_EQ(param(""), "");
  // The common cursor motions are filled in directly, as the interpreter
  // would (a delay at the end takes a string past the shortcut).
  TerminalCaps c = TerminalCaps::ansi();
  for (const std::string* cap : {&c.cup, &c.vpa, &c.hpa, &c.cub, &c.cuf}) {
    for (int n : {0, 1, 9, 10, 99, 100, 254}) {
      std::string filled = param(*cap + "$<1>", n, n / 2 + 3);
      EXPECT_EQ(param(*cap, n, n / 2 + 3), filled) << *cap << n;
      EXPECT_EQ(paramLength(*cap, n, n / 2 + 3), filled.size()) << *cap << n;
    }
  }
}

}  // namespace
}  // namespace qx
