#include "platform/tty/cell_style.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qx {
namespace {

Cell cellOf(int fg, int bg, char ch = 'x') {
  Cell c;
  c.ch = static_cast<std::uint8_t>(ch);
  c.fg = static_cast<std::uint8_t>(fg);
  c.bg = static_cast<std::uint8_t>(bg);
  return c;
}

Presentation in(ColorMode mode, bool softBlink = false) { return {mode, softBlink, true}; }

TEST(CellStyle, PcColoursTakeTheTerminalsNumbers) {
  // PC order black, blue, green, cyan, red, magenta, brown, grey; ANSI order
  // black, red, green, yellow, blue, magenta, cyan, white.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(terminalColor(pc, ColorMode::sixteen), ansi[pc]) << pc;
    EXPECT_EQ(terminalColor(pc, ColorMode::eight), ansi[pc] & 7) << pc;
  }
}

TEST(CellStyle, EachColourModeSendsTheColoursItsTerminalsShow) {
  const struct {
    ColorMode mode;
    int fg, bg;
    Look expected;
  } cases[] = {
      // Yellow on blue.
      {ColorMode::sixteen, 14, 1, {U'x', 11, 4}},
      {ColorMode::eight, 14, 1, {U'x', 3, 4, true}},
      {ColorMode::none, 14, 1, {U'x', -1, -1, true, false, true}},
      {ColorMode::cube256, 14, 1, {U'x', 227, 19}},
      {ColorMode::direct, 14, 1, {U'x', Look::kRgb | 0xFFFF55, Look::kRgb | 0x0000AA}},
      // Brown is brown in the PC's palette, whatever the terminal's yellow.
      {ColorMode::direct, 6, 0, {U'x', Look::kRgb | 0xAA5500, Look::kRgb | 0x000000}},
      {ColorMode::none, 7, 0, {U'x', -1, -1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lookOf(cellOf(c.fg, c.bg), in(c.mode)), c.expected)
        << static_cast<int>(c.mode) << ": " << c.fg << "/" << c.bg;
  }
}

// A monochrome PC display: no colour in any cell, only its attributes. The
// intensity bit is bold, a background other than black reverses the cell,
// blue on black is underlined, and the blink bit blinks (or, softly, blanks
// the text in its dark phase).
TEST(CellStyle, WithoutColoursEveryCellIsItsAttributesAlone) {
  for (int fg = 0; fg < 32; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      Look l = lookOf(cellOf(fg, bg), in(ColorMode::none));
      SCOPED_TRACE(std::to_string(fg) + "/" + std::to_string(bg));
      EXPECT_EQ(l.fg, -1);
      EXPECT_EQ(l.bg, -1);
      EXPECT_EQ(l.bold, (fg & 8) != 0);
      EXPECT_EQ(l.blink, fg >= 16);
      EXPECT_EQ(l.reverse, bg != 0);
      EXPECT_EQ(l.underline, (fg & 7) == 1 && bg == 0);
      // Only attribute codes in the escape (reset, bold, underline, blink,
      // reverse), never a colour's.
      std::string sgr = sgrOf(l);
      ASSERT_TRUE(sgr.starts_with("\x1b[") && sgr.ends_with("m")) << sgr;
      std::stringstream codes(sgr.substr(2, sgr.size() - 3));
      for (std::string code; std::getline(codes, code, ';');) {
        EXPECT_TRUE(code == "0" || code == "1" || code == "4" || code == "5" || code == "7") << sgr;
      }
    }
  }
  EXPECT_EQ(sgrOf(lookOf(cellOf(9 + 16, 0), in(ColorMode::none))), "\x1b[0;5;1;4m");
  EXPECT_EQ(lookOf(cellOf(9 + 16, 0), in(ColorMode::none, true), false), (Look{U' ', -1, -1}))
      << "a soft blink's dark phase, underline and all";
}

TEST(CellStyle, TheVgaColoursInTheTerminalsThatHaveThem) {
  EXPECT_EQ(colorModeFor(256, false, true), ColorMode::sixteen);  // the terminal's own by default
  EXPECT_EQ(colorModeFor(256, true, true), ColorMode::direct);
  EXPECT_EQ(colorModeFor(256, true, false), ColorMode::cube256);
  EXPECT_EQ(colorModeFor(16, true, false), ColorMode::sixteen);
  EXPECT_EQ(colorModeFor(8, true, true), ColorMode::direct);  // xterm under COLORTERM=truecolor
  EXPECT_EQ(colorModeFor(8, true, false), ColorMode::eight);  // linux, xterm
  EXPECT_EQ(colorModeFor(0, true, true), ColorMode::none);

  const std::uint32_t vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                 0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // Nearest in the cube, or in the grey ramp for the two greys.
  const int nearest[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(vgaRgb(pc), vga[pc]) << pc;
    EXPECT_EQ(nearest256(vga[pc]), nearest[pc]) << pc;
  }
}

TEST(CellStyle, ABlinkingCellBlinksByAttributeOrSwitchesToItsBackground) {
  Cell today = cellOf(30, 1);  // blinking yellow on blue
  Look steady = lookOf(cellOf(14, 1), in(ColorMode::sixteen));
  Look byTerminal = lookOf(today, in(ColorMode::sixteen));
  EXPECT_TRUE(byTerminal.blink);
  byTerminal.blink = false;
  EXPECT_EQ(byTerminal, steady);

  EXPECT_EQ(lookOf(today, in(ColorMode::sixteen, true), true), steady);
  Look dark = lookOf(today, in(ColorMode::sixteen, true), false);
  EXPECT_EQ(dark, (Look{U'x', 4, 4})) << "blue on blue, the glyph kept";
  Look darkEight = lookOf(today, in(ColorMode::eight, true), false);
  EXPECT_EQ(darkEight, (Look{U'x', 4, 4})) << "not bold either";
  EXPECT_EQ(lookOf(today, in(ColorMode::none, true), false).glyph, U' ');
  // A steady cell is the same in both phases.
  EXPECT_EQ(lookOf(cellOf(14, 1), in(ColorMode::sixteen, true), false), steady);
}

TEST(CellStyle, SgrFromAReset) {
  EXPECT_EQ(sgrOf(lookOf(cellOf(30, 1), in(ColorMode::sixteen))), "\x1b[0;5;93;44m");
  EXPECT_EQ(sgrOf(lookOf(cellOf(30, 1), in(ColorMode::eight))), "\x1b[0;5;1;33;44m");
  EXPECT_EQ(sgrOf(lookOf(cellOf(0, 7), in(ColorMode::sixteen))), "\x1b[0;30;47m");
  EXPECT_EQ(sgrOf(lookOf(cellOf(6, 7), in(ColorMode::cube256))), "\x1b[0;38;5;130;48;5;248m");
  EXPECT_EQ(sgrOf(lookOf(cellOf(6, 7), in(ColorMode::direct))),
            "\x1b[0;38;2;170;85;0;48;2;170;170;170m");
  EXPECT_EQ(sgrOf(lookOf(cellOf(15, 1), in(ColorMode::none))), "\x1b[0;1;7m");
}

TEST(CellStyle, GlyphsAreUnicodeOrAnAsciiStandIn) {
  EXPECT_EQ(glyphOf(0xD5, true), U'\x2552');  // ╒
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
  con.write(" ");
  con.lineBreak();
  EXPECT_EQ(drawnRowsText(con, in(ColorMode::sixteen), false),
            "\x1b[0;30;47mBye\xE2\x95\x90\x1b[0m\r\n\x1b[0;97;44m \x1b[0m\r\n");
  // For the shell: a blue screen first, and its colours left set.
  EXPECT_EQ(drawnRowsText(con, {ColorMode::sixteen, false, false}, true),
            "\x1b[0;97;44m\x1b[H\x1b[2J\x1b[0;30;47mBye=\x1b[0;97;44m\r\n\x1b[0;97;44m "
            "\x1b[0;97;44m\r\n");
  // In the PC's palette; a soft blink shows its colour, as nothing redraws
  // the normal screen.
  Console today;
  today.print(1, 1, 30, 1, "!");
  EXPECT_EQ(drawnRowsText(today, in(ColorMode::direct, true), false),
            "\x1b[0;38;2;255;255;85;48;2;0;0;170m!\x1b[0m");
}

}  // namespace
}  // namespace qx
