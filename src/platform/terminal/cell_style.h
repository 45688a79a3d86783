// How a cell of the PC screen looks on a terminal: its colour pair and
// attributes under curses, the glyph it shows, and the plain escape text that
// puts drawn rows on the normal screen when the program leaves full-screen
// mode. Pure functions, so the mapping is tested without a terminal.
//
// PC colours come in the PC's order (blue 1, red 4); terminals number them
// the ANSI way (red 1, blue 4). With 16 colours or more the bright colours
// 8-15 are their own colours; with 8 they are the base colour in bold, which
// the 8-colour terminals (the Linux console, plain xterm) show as bright.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace qx {

enum class ColorDepth { none, eight, sixteen };

// The strategy a terminal with this many colours and pairs gets.
ColorDepth colorDepthFor(int colors, int colorPairs);

// The terminal's colour number of PC colour 0-15.
int terminalColor(int pcColor, ColorDepth depth);

struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// fg 0-31 (16-31 blinking), bg 0-7.
CellStyle cellStyle(int fg, int bg, ColorDepth depth);

// The pairs to set up, 1 to pairCount(depth) - 1; pair 0 is the terminal's
// default, which the 8-colour strategy takes as grey on black.
int pairCount(ColorDepth depth);
struct PairColors {
  short fg, bg;
};
PairColors pairColors(short pair, ColorDepth depth);

// The character a code page 437 code shows: its Unicode glyph, or in a
// locale that is not UTF-8 an ASCII stand-in (box lines as + - | =, arrows
// as < >), never a blank or a byte the terminal would misread.
char32_t glyphOf(std::uint8_t code, bool utf8);

// The select-graphic-rendition escape for fg/bg, from a reset.
std::string sgrOf(int fg, int bg, ColorDepth depth);

// What the program drew, for the normal screen: rows 1 to the cursor's row,
// each up to its last written column, in their colours. With clearFirst the
// screen is first cleared to the console's current colours, which stay set
// afterwards (the child shell starts in them); otherwise the colours are
// reset between rows and at the end.
std::string drawnRowsText(const Console& console, ColorDepth depth, bool utf8, bool clearFirst);

}  // namespace qx
