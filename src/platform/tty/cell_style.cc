#include "platform/tty/cell_style.h"

#include <array>

#include "platform/cp437.h"

namespace qx {
namespace {

// PC colour order to ANSI order: blue and red, cyan and brown swap places.
constexpr std::array<int, 8> kAnsiOf = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA text-mode palette in PC order; 6 is brown, not dark yellow.
constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The channel values of the 256-colour palette's 6 x 6 x 6 cube.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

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

ColorMode colorModeFor(int colors, bool vgaPalette, bool directColor) {
  if (colors < 8) return ColorMode::none;
  // Direct colour is the terminal's word (COLORTERM or RGB) beside its
  // description, so it wins over a description of 8 colours too.
  if (vgaPalette && directColor) return ColorMode::direct;
  if (colors < 16) return ColorMode::eight;
  if (vgaPalette && colors >= 256) return ColorMode::cube256;
  return ColorMode::sixteen;
}

int terminalColor(int pcColor, ColorMode mode) {
  int base = kAnsiOf[pcColor & 7];
  return mode != ColorMode::eight && (pcColor & 8) ? base + 8 : base;
}

std::uint32_t vgaRgb(int pcColor) { return kVga[pcColor & 15]; }

int nearest256(std::uint32_t rgb) {
  int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF),
      b = static_cast<int>(rgb & 0xFF);
  auto distance = [&](int cr, int cg, int cb) {
    return (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
  };
  int best = 16, bestDistance = 1 << 30;
  for (int i = 16; i < 256; ++i) {
    int cr, cg, cb;
    if (i < 232) {
      int n = i - 16;
      cr = kCubeLevels[n / 36];
      cg = kCubeLevels[n / 6 % 6];
      cb = kCubeLevels[n % 6];
    } else {
      cr = cg = cb = 8 + 10 * (i - 232);
    }
    if (int d = distance(cr, cg, cb); d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

namespace {

// The painter takes the look of every cell of a row it paints: the sixteen
// answers are worked out once.
int nearestToVga(int pcColor) {
  static const auto table = [] {
    std::array<int, 16> t{};
    for (int c = 0; c < 16; ++c) t[static_cast<std::size_t>(c)] = nearest256(vgaRgb(c));
    return t;
  }();
  return table[static_cast<std::size_t>(pcColor & 15)];
}

}  // namespace

std::string presentationText(const Presentation& p) {
  const char* colors = "";
  switch (p.colors) {
    case ColorMode::none:
      colors = "none";
      break;
    case ColorMode::eight:
      colors = "the terminal's 8, bright as bold";
      break;
    case ColorMode::sixteen:
      colors = "the terminal's 16";
      break;
    case ColorMode::cube256:
      colors = "VGA, nearest of 256";
      break;
    case ColorMode::direct:
      colors = "VGA, direct";
      break;
  }
  return std::string("Blink: ") + (p.softBlink ? "soft" : "terminal") + "   Colours: " + colors;
}

Look lookOf(const Cell& cell, const Presentation& p, bool blinkOn) {
  Look l;
  l.glyph = glyphOf(cell.ch, p.utf8);
  bool blinking = cell.fg >= 16;
  int fg = cell.fg & 15;
  int bg = cell.bg & 7;
  l.blink = blinking && !p.softBlink;
  // The dark phase of a soft blink: the text in its own background.
  bool hidden = blinking && p.softBlink && !blinkOn;
  if (hidden) fg = bg;
  switch (p.colors) {
    case ColorMode::none:
      // Without colours a hidden text can only be blanks.
      if (hidden) l.glyph = U' ';
      l.bold = fg >= 8;
      l.reverse = bg != 0;
      // The monochrome display's one attribute of its own: a foreground of
      // blue (1 or 9) on black is underlined.
      l.underline = (fg & 7) == 1 && bg == 0;
      break;
    case ColorMode::eight:
      l.fg = terminalColor(fg, p.colors);
      l.bg = terminalColor(bg, p.colors);
      l.bold = fg >= 8;
      break;
    case ColorMode::sixteen:
      l.fg = terminalColor(fg, p.colors);
      l.bg = terminalColor(bg, p.colors);
      break;
    case ColorMode::cube256:
      l.fg = nearestToVga(fg);
      l.bg = nearestToVga(bg);
      break;
    case ColorMode::direct:
      l.fg = Look::kRgb | static_cast<std::int32_t>(vgaRgb(fg));
      l.bg = Look::kRgb | static_cast<std::int32_t>(vgaRgb(bg));
      break;
  }
  return l;
}

char32_t glyphOf(std::uint8_t code, bool utf8) {
  if (code == 0) return U' ';
  if (utf8) return cp437ToUnicode(code);
  if (code >= 0x20 && code < 0x7F) return code;
  if (code == 0x7F) return U'^';
  if (code < 0x20) return static_cast<unsigned char>(kLowStandIns[code]);
  return static_cast<unsigned char>(kHighStandIns[code - 0x80]);
}

namespace {

void appendColor(std::string& s, std::int32_t color, bool background) {
  if (color < 0) return;
  if (color & Look::kRgb) {
    s += background ? ";48;2;" : ";38;2;";
    s += std::to_string(color >> 16 & 0xFF) + ";" + std::to_string(color >> 8 & 0xFF) + ";" +
         std::to_string(color & 0xFF);
  } else if (color < 8) {
    s += ";" + std::to_string((background ? 40 : 30) + color);
  } else if (color < 16) {
    s += ";" + std::to_string((background ? 100 : 90) + color - 8);
  } else {
    s += (background ? ";48;5;" : ";38;5;") + std::to_string(color);
  }
}

}  // namespace

std::string sgrOf(const Look& look) {
  std::string s = "\x1b[0";
  if (look.blink) s += ";5";
  if (look.bold) s += ";1";
  if (look.reverse) s += ";7";
  if (look.underline) s += ";4";
  appendColor(s, look.fg, false);
  appendColor(s, look.bg, true);
  return s + "m";
}

std::string drawnRowsText(const Console& console, const Presentation& p, bool clearFirst) {
  // What stays on the normal screen is drawn once: a soft blink shows its
  // colour there.
  auto sgrOfColors = [&](int fg, int bg) {
    Cell c;
    c.fg = static_cast<std::uint8_t>(fg);
    c.bg = static_cast<std::uint8_t>(bg);
    return sgrOf(lookOf(c, p, true));
  };
  std::string out;
  std::string between =
      clearFirst ? sgrOfColors(console.foreground(), console.background()) : std::string("\x1b[0m");
  if (clearFirst) out += between + "\x1b[H\x1b[2J";
  for (int r = 1; r <= console.row(); ++r) {
    int last = console.lastWrittenColumn(r);
    int fg = -1, bg = -1;
    for (int c = 1; c <= last; ++c) {
      const Cell& cell = console.at(r, c);
      if (cell.fg != fg || cell.bg != bg) {
        fg = cell.fg;
        bg = cell.bg;
        out += sgrOfColors(fg, bg);
      }
      appendUtf8(out, glyphOf(cell.ch, p.utf8));
    }
    if (last > 0) out += between;
    if (r < console.row()) out += "\r\n";
  }
  return out;
}

}  // namespace qx
