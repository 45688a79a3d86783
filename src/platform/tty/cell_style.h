// How a cell of the PC screen looks on a terminal: the colours, attributes and
// glyph it is sent with, and the plain escape text that puts drawn rows on the
// normal screen when the program leaves full-screen mode. Pure functions, so
// the mapping is tested without a terminal.
//
// PC colours come in the PC's order (blue 1, red 4); terminals number them the
// ANSI way (red 1, blue 4). With 16 colours or more the bright colours 8-15
// are their own colours; with 8 they are the base colour in bold, which the
// 8-colour terminals (the Linux console, plain xterm) show as bright. The
// PC's own palette (the VGA text-mode colours, brown included) goes out as
// direct colour where the terminal takes it, else as the nearest colours of
// the 256-colour palette; a terminal with fewer keeps its own 16.
//
// A blinking cell either carries the blink attribute or, where the terminal
// draws that steady, blinks softly: the screen draws it alternately in its
// colour and in its background.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

namespace qx {

// How colours reach the terminal.
enum class ColorMode {
  none,     // no colours, as a monochrome PC display: bold for bright, reverse
            // for a background, underline for blue on black
  eight,    // the terminal's 8 colours, bright as bold
  sixteen,  // the terminal's 16 colours
  cube256,  // the VGA colours as the nearest of colours 16-255
  direct,   // the VGA colours as 24-bit RGB
};

// The strategy for a terminal with this many colours. With the VGA palette,
// direct colour where it is offered, else colours 16-255 where there are
// 256; otherwise the terminal's own colours.
ColorMode colorModeFor(int colors, bool vgaPalette, bool directColor);

// The terminal's colour number of PC colour 0-15 in its own palette.
int terminalColor(int pcColor, ColorMode mode);

// The standard VGA text-mode colour of PC colour 0-15, as 0xRRGGBB.
std::uint32_t vgaRgb(int pcColor);
// The colour of 16-255 (the 6 x 6 x 6 cube and the grey ramp) nearest to an
// RGB value.
int nearest256(std::uint32_t rgb);

struct Look {
  // A direct colour: the bit marks fg and bg values that are 0xRRGGBB.
  static constexpr std::int32_t kRgb = 1 << 24;

  char32_t glyph = U' ';
  std::int32_t fg = -1;  // a colour number, kRgb | 0xRRGGBB, or -1: the terminal's default
  std::int32_t bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;

  friend bool operator==(const Look&, const Look&) = default;
  bool sameAttributes(const Look& o) const {
    return fg == o.fg && bg == o.bg && bold == o.bold && blink == o.blink && reverse == o.reverse &&
           underline == o.underline;
  }
};

struct Presentation {
  ColorMode colors = ColorMode::sixteen;
  bool softBlink = false;
  bool utf8 = true;
};

// How blink and colours reach the terminal, in a line for the test screen:
// "Blink: soft   Colours: VGA, direct".
std::string presentationText(const Presentation& p);

// The look of a cell (fg 0-31, 16-31 blinking; bg 0-7). With a soft blink,
// blinkOn says which of its two phases a blinking cell shows.
Look lookOf(const Cell& cell, const Presentation& p, bool blinkOn = true);

// The character a code page 437 code shows: its Unicode glyph, or in a locale
// that is not UTF-8 an ASCII stand-in (box lines as + - | =, arrows as < >),
// never a blank or a byte the terminal would misread.
char32_t glyphOf(std::uint8_t code, bool utf8);

// The select-graphic-rendition escape for a look's attributes, from a reset.
std::string sgrOf(const Look& look);

// What the program drew, for the normal screen: rows 1 to the cursor's row,
// each up to its last written column, in their colours. With clearFirst the
// screen is first cleared to the console's current colours, which stay set
// afterwards (the child shell starts in them); otherwise the colours are reset
// between rows and at the end.
std::string drawnRowsText(const Console& console, const Presentation& p, bool clearFirst);

}  // namespace qx
