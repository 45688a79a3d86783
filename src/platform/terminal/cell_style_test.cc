/*
 * Pins down how PC colours and code page 437 characters become terminal colours, glyphs and escape
 * text. The pair test runs the 16- and 8-colour strategies and follows each pair number back to
 * its colours, so cellStyle, pairColors and pairCount have to agree with one another. The last
 * test draws on a Console and compares the text for its rows byte by byte.
 */
#include "platform/terminal/cell_style.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(CellStyle, PcColoursTakeTheTerminalsNumbers) {
  // PC order black, blue, green, cyan, red, magenta, brown, grey; ANSI order
  // black, red, green, yellow, blue, magenta, cyan, white.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(terminalColor(pc, ColorDepth::sixteen), ansi[pc]) << pc;
    // Dropping bit 3 leaves the base colour: PC 9, bright blue, is ANSI 12 and becomes 4, the
    // number of plain blue.
    EXPECT_EQ(terminalColor(pc, ColorDepth::eight), ansi[pc] & 7) << pc;
  }
}

TEST(CellStyle, EveryCombinationGetsItsOwnPairWithTheRightColours) {
  for (ColorDepth depth : {ColorDepth::sixteen, ColorDepth::eight}) {
    bool seen[256] = {};
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        CellStyle s = cellStyle(fg, bg, depth);
        // Asserted rather than expected, because a negative pair would index outside seen below.
        ASSERT_GE(s.pair, 0);
        ASSERT_LT(s.pair, pairCount(depth));
        bool bright = depth == ColorDepth::eight && fg >= 8;
        EXPECT_EQ(s.bold, bright) << fg << "/" << bg;
        // With 8 colours fg 1 and fg 9 have the same two colours and differ only in bold, so a
        // repeated pair is right there.
        if (depth == ColorDepth::sixteen) {
          EXPECT_FALSE(seen[s.pair]) << "pair used twice: " << s.pair;
          seen[s.pair] = true;
        }
        // Pair 0 is the terminal's own default, set up as grey on black.
        PairColors c = s.pair == 0 ? PairColors{7, 0} : pairColors(s.pair, depth);
        EXPECT_EQ(c.fg, terminalColor(depth == ColorDepth::eight ? fg & 7 : fg, depth));
        EXPECT_EQ(c.bg, terminalColor(bg, depth));
      }
    }
  }
  EXPECT_EQ(cellStyle(7, 0, ColorDepth::eight).pair, 0);
}

TEST(CellStyle, ForegroundsFrom16Blink) {
  CellStyle s = cellStyle(30, 1, ColorDepth::sixteen);  // blinking yellow on blue
  EXPECT_TRUE(s.blink);
  EXPECT_EQ(s.pair, cellStyle(14, 1, ColorDepth::sixteen).pair);
  EXPECT_FALSE(cellStyle(14, 1, ColorDepth::sixteen).blink);
  // Code 30 is 14 plus blinking. PC 14 is ANSI 11, so 90 + 3 gives 93, and blue, ANSI 4, gives 44;
  // with 8 colours the same yellow is bold and 33.
  EXPECT_EQ(sgrOf(30, 1, ColorDepth::sixteen), "\x1b[0;5;93;44m");
  EXPECT_EQ(sgrOf(30, 1, ColorDepth::eight), "\x1b[0;5;1;33;44m");
  EXPECT_EQ(sgrOf(0, 7, ColorDepth::sixteen), "\x1b[0;30;47m");
}

TEST(CellStyle, TerminalsGetAStrategyTheirPairsCanHold) {
  EXPECT_EQ(colorDepthFor(256, 65536), ColorDepth::sixteen);
  EXPECT_EQ(colorDepthFor(16, 256), ColorDepth::sixteen);
  EXPECT_EQ(colorDepthFor(8, 64), ColorDepth::eight);  // linux, xterm
  // 16 foregrounds on 8 backgrounds make 128 combinations, more than 64 pairs can hold.
  EXPECT_EQ(colorDepthFor(16, 64), ColorDepth::eight);
  EXPECT_EQ(colorDepthFor(0, 0), ColorDepth::none);
}

TEST(CellStyle, GlyphsAreUnicodeOrAnAsciiStandIn) {
  EXPECT_EQ(glyphOf(0xD5, true), U'\x2552');  // ╒, no curses symbol for it
  EXPECT_EQ(glyphOf(26, true), U'\x2192');    // →
  EXPECT_EQ(glyphOf(0, true), U' ');
  const struct {
    std::uint8_t code;
    char32_t standIn;
  } ascii[] = {{0xD5, U'+'}, {0xCD, U'='}, {0xC4, U'-'}, {0xB3, U'|'}, {0xBA, U'|'}, {0xDA, U'+'},
               {0xBE, U'+'}, {26, U'>'},   {27, U'<'},   {'A', U'A'},  {0x82, U'e'}, {0xDB, U'#'}};
  for (auto c : ascii) EXPECT_EQ(glyphOf(c.code, false), c.standIn) << int(c.code);
  for (int code = 0; code < 256; ++code) {
    char32_t g = glyphOf(static_cast<std::uint8_t>(code), false);
    EXPECT_TRUE(g >= 0x20 && g < 0x7F) << code;
  }
}

TEST(CellStyle, DrawnRowsGoToTheNormalScreenUpToTheCursor) {
  Console con;
  con.setColors(15, 1);
  con.clear();
  con.print(1, 1, 0, 7, "Bye\xCD");
  con.lineBreak();
  con.setColors(15, 1);
  // A written blank counts as drawn, so row 2 comes out as one coloured space, while row 3, where
  // the cursor ends, adds nothing.
  con.write(" ");
  con.lineBreak();
  EXPECT_EQ(drawnRowsText(con, ColorDepth::sixteen, true, false),
            "\x1b[0;30;47mBye\xE2\x95\x90\x1b[0m\r\n\x1b[0;97;44m \x1b[0m\r\n");
  // For the shell: a blue screen first, and its colours left set.
  EXPECT_EQ(drawnRowsText(con, ColorDepth::sixteen, false, true),
            "\x1b[0;97;44m\x1b[H\x1b[2J\x1b[0;30;47mBye=\x1b[0;97;44m\r\n\x1b[0;97;44m "
            "\x1b[0;97;44m\r\n");
}

}  // namespace
}  // namespace qx
