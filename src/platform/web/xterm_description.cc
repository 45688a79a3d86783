#include "platform/web/xterm_description.h"

#include <cstring>

namespace qx {
namespace {

struct NamedString {
  const char* name;
  const char* value;
};

// The key strings of Debian 12's xterm-256color entry (infocmp -1
// xterm-256color): the cursor and editing keys in keypad-transmit mode, and
// F1 to F12 with their Shift, Ctrl, Ctrl-Shift, Alt and Alt-Shift forms
// numbered on as kf13 to kf63.
constexpr NamedString kKeyStrings[] = {
    {"kcub1", "\x1bOD"},    {"kcud1", "\x1bOB"},    {"kcuf1", "\x1bOC"},    {"kcuu1", "\x1bOA"},
    {"kdch1", "\x1b[3~"},   {"kend", "\x1bOF"},     {"khome", "\x1bOH"},    {"kich1", "\x1b[2~"},
    {"knp", "\x1b[6~"},     {"kpp", "\x1b[5~"},     {"kf1", "\x1bOP"},      {"kf2", "\x1bOQ"},
    {"kf3", "\x1bOR"},      {"kf4", "\x1bOS"},      {"kf5", "\x1b[15~"},    {"kf6", "\x1b[17~"},
    {"kf7", "\x1b[18~"},    {"kf8", "\x1b[19~"},    {"kf9", "\x1b[20~"},    {"kf10", "\x1b[21~"},
    {"kf11", "\x1b[23~"},   {"kf12", "\x1b[24~"},   {"kf13", "\x1b[1;2P"},  {"kf14", "\x1b[1;2Q"},
    {"kf15", "\x1b[1;2R"},  {"kf16", "\x1b[1;2S"},  {"kf17", "\x1b[15;2~"}, {"kf18", "\x1b[17;2~"},
    {"kf19", "\x1b[18;2~"}, {"kf20", "\x1b[19;2~"}, {"kf21", "\x1b[20;2~"}, {"kf22", "\x1b[21;2~"},
    {"kf23", "\x1b[23;2~"}, {"kf24", "\x1b[24;2~"}, {"kf25", "\x1b[1;5P"},  {"kf26", "\x1b[1;5Q"},
    {"kf27", "\x1b[1;5R"},  {"kf28", "\x1b[1;5S"},  {"kf29", "\x1b[15;5~"}, {"kf30", "\x1b[17;5~"},
    {"kf31", "\x1b[18;5~"}, {"kf32", "\x1b[19;5~"}, {"kf33", "\x1b[20;5~"}, {"kf34", "\x1b[21;5~"},
    {"kf35", "\x1b[23;5~"}, {"kf36", "\x1b[24;5~"}, {"kf37", "\x1b[1;6P"},  {"kf38", "\x1b[1;6Q"},
    {"kf39", "\x1b[1;6R"},  {"kf40", "\x1b[1;6S"},  {"kf41", "\x1b[15;6~"}, {"kf42", "\x1b[17;6~"},
    {"kf43", "\x1b[18;6~"}, {"kf44", "\x1b[19;6~"}, {"kf45", "\x1b[20;6~"}, {"kf46", "\x1b[21;6~"},
    {"kf47", "\x1b[23;6~"}, {"kf48", "\x1b[24;6~"}, {"kf49", "\x1b[1;3P"},  {"kf50", "\x1b[1;3Q"},
    {"kf51", "\x1b[1;3R"},  {"kf52", "\x1b[1;3S"},  {"kf53", "\x1b[15;3~"}, {"kf54", "\x1b[17;3~"},
    {"kf55", "\x1b[18;3~"}, {"kf56", "\x1b[19;3~"}, {"kf57", "\x1b[20;3~"}, {"kf58", "\x1b[21;3~"},
    {"kf59", "\x1b[23;3~"}, {"kf60", "\x1b[24;3~"}, {"kf61", "\x1b[1;4P"},  {"kf62", "\x1b[1;4Q"},
    {"kf63", "\x1b[1;4R"},
};

}  // namespace

TerminalCaps xtermCaps() {
  TerminalCaps c;
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.vpa = "\x1b[%i%p1%dd";
  c.hpa = "\x1b[%i%p1%dG";
  c.cub1 = "\b";
  c.cub = "\x1b[%p1%dD";
  c.cuf1 = "\x1b[C";
  c.cuf = "\x1b[%p1%dC";
  c.nel = "\033E";  // ESC E, in octal: E would be read as a hex digit
  c.el = "\x1b[K";
  c.clear = "\x1b[H\x1b[2J";
  c.ech = "\x1b[%p1%dX";
  c.rep = "%p1%c\x1b[%p2%{1}%-%db";
  c.sgr0 = "\x1b(B\x1b[m";
  c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.bold = "\x1b[1m";
  c.blink = "\x1b[5m";
  c.rev = "\x1b[7m";
  c.smul = "\x1b[4m";
  c.rmul = "\x1b[24m";
  c.civis = "\x1b[?25l";
  c.cnorm = "\x1b[?12l\x1b[?25h";
  // The page's terminal is the calendar's alone: there is no screen of the
  // user's to keep, so no alternate screen.
  c.smam = "\x1b[?7h";
  c.rmam = "\x1b[?7l";
  c.smkx = "\x1b[?1h\x1b=";
  c.rmkx = "\x1b[?1l\x1b>";
  c.autoMargin = c.eatNewlineGlitch = c.moveInAttributes = c.backColorErase = true;
  c.colors = 256;
  c.rows = 25;
  c.cols = 80;
  return c;
}

std::string xtermString(const char* name) {
  for (const NamedString& s : kKeyStrings) {
    if (std::strcmp(s.name, name) == 0) return s.value;
  }
  return {};
}

}  // namespace qx
