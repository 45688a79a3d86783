/*
 * Turns PC colours and character codes into what a terminal can show, in two ways. For a screen
 * drawn with colour pairs, cellStyle picks a pair number and attributes, and pairColors turns that
 * number back into terminal colours, so their formulas must stay inverse. For plain output,
 * drawnRowsText walks the written cells and joins the escape sequences of sgrOf with the
 * characters of glyphOf. The same ColorDepth has to go into both halves of either way.
 */
#include "platform/terminal/cell_style.h"

#include <array>

#include "platform/cp437.h"

namespace qx {
namespace {

// PC colour order to ANSI order: blue and red, cyan and brown swap places.
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

// ASCII stand-ins for codes 128-255; box drawing is sorted into lines and
// crossings, shades into #.
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?++22!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsmtFTOdEpeU"   // E0
    "=+><()/=o..Vn2# ";  // F0

// Codes 1-31: the PC's display glyphs.
constexpr std::string_view kLowStandIns = " **oo**.o.o*****><|!PS_|^v><L-^v";
static_assert(kHighStandIns.size() == 128 && kLowStandIns.size() == 32);

}  // namespace

ColorDepth colorDepthFor(int colors, int colorPairs) {
  // Sixteen foregrounds times eight backgrounds make 128 pairs, numbered from 1, hence 129 with
  // pair 0.
  if (colors >= 16 && colorPairs >= 129) return ColorDepth::sixteen;
  if (colors >= 8 && colorPairs >= 64) return ColorDepth::eight;
  return ColorDepth::none;
}

// PC 12 becomes 1 + 8 = 9 at sixteen colours but plain 1 at eight, where the caller must add bold
// to keep it bright.
int terminalColor(int pcColor, ColorDepth depth) {
  int base = kAnsiOf[pcColor & 7];
  return depth == ColorDepth::sixteen && (pcColor & 8) ? base + 8 : base;
}

CellStyle cellStyle(int fg, int bg, ColorDepth depth) {
  CellStyle s;
  s.blink = fg >= 16;
  fg &= 15;
  bg &= 7;
  switch (depth) {
    case ColorDepth::sixteen:
      s.pair = static_cast<short>(1 + fg * 8 + bg);
      break;
    case ColorDepth::eight:
      // Grey on black lands on pair 0, so the 64 combinations fit in the 64
      // pairs these terminals have.
      s.pair = static_cast<short>(((fg & 7) ^ 7) * 8 + bg);
      s.bold = fg >= 8;
      break;
    case ColorDepth::none:
      s.bold = fg >= 8;
      // Without colours, any background but black shows as reverse video.
      s.reverse = bg != 0;
      break;
  }
  return s;
}

int pairCount(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::sixteen:
      return 129;
    case ColorDepth::eight:
      return 64;
    case ColorDepth::none:
      return 0;
  }
  return 0;
}

PairColors pairColors(short pair, ColorDepth depth) {
  if (depth == ColorDepth::sixteen) {
    int fg = (pair - 1) / 8, bg = (pair - 1) % 8;
    return {static_cast<short>(terminalColor(fg, depth)),
            static_cast<short>(terminalColor(bg, depth))};
  }
  // The XOR undoes the one in cellStyle: 14 on 1 is stored as pair 9, which gives back 6 on 1; the
  // lost 8 travels as bold.
  int fg = (pair / 8) ^ 7, bg = pair % 8;
  return {static_cast<short>(terminalColor(fg, depth)),
          static_cast<short>(terminalColor(bg, depth))};
}

char32_t glyphOf(std::uint8_t code, bool utf8) {
  if (code == 0) return U' ';
  if (utf8) return cp437ToUnicode(code);
  if (code >= 0x20 && code < 0x7F) return code;
  if (code == 0x7F) return U'^';
  if (code < 0x20) return static_cast<unsigned char>(kLowStandIns[code]);
  return static_cast<unsigned char>(kHighStandIns[code - 0x80]);
}

std::string sgrOf(int fg, int bg, ColorDepth depth) {
  std::string s = "\x1b[0";
  if (fg >= 16) s += ";5";
  fg &= 15;
  bg &= 7;
  if (depth == ColorDepth::none) {
    if (fg >= 8) s += ";1";
    if (bg != 0) s += ";7";
    return s + "m";
  }
  if (depth == ColorDepth::eight && fg >= 8) s += ";1";
  int tf = terminalColor(fg, depth);
  s += tf >= 8 ? ";" + std::to_string(90 + tf - 8) : ";" + std::to_string(30 + tf);
  s += ";" + std::to_string(40 + terminalColor(bg, depth));
  return s + "m";
}

std::string drawnRowsText(const Console& console, ColorDepth depth, bool utf8, bool clearFirst) {
  std::string out;
  // Ends each drawn row, so the last cell's colours don't run on into the line break; when
  // clearing, it also sets the colours before the erase.
  std::string between = clearFirst ? sgrOf(console.foreground(), console.background(), depth)
                                   : std::string("\x1b[0m");
  if (clearFirst) out += between + "\x1b[H\x1b[2J";
  for (int r = 1; r <= console.row(); ++r) {
    int last = console.lastWrittenColumn(r);
    // No cell matches -1, so every row states its colours anew after the previous row's reset.
    int fg = -1, bg = -1;
    for (int c = 1; c <= last; ++c) {
      const Cell& cell = console.at(r, c);
      if (cell.fg != fg || cell.bg != bg) {
        fg = cell.fg;
        bg = cell.bg;
        out += sgrOf(fg, bg, depth);
      }
      appendUtf8(out, glyphOf(cell.ch, utf8));
    }
    if (last > 0) out += between;
    // No break follows the last row, which would move the cursor below it.
    if (r < console.row()) out += "\r\n";
  }
  return out;
}

}  // namespace qx
