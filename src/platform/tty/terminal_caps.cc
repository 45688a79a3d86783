#include "platform/tty/terminal_caps.h"

#include <curses.h>

#include <term.h>
#include <algorithm>

namespace qx {
namespace {

std::string stringCap(const char* name) {
  char* s = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

bool flagCap(const char* name) { return tigetflag(name) > 0; }

int numberCap(const char* name) { return std::max(tigetnum(name), 0); }

// Removes "$<5>", "$<2*/>" and the like: padding for terminals of the past.
std::string withoutDelays(const char* s) {
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* q = p + 2;
      while (*q != '\0' && *q != '>') ++q;
      if (*q == '>') {
        p = q;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

std::optional<TerminalCaps> TerminalCaps::load(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return std::nullopt;
  TerminalCaps c;
  c.cup = stringCap("cup");
  c.hpa = stringCap("hpa");
  c.cub1 = stringCap("cub1");
  c.cub = stringCap("cub");
  c.cuf1 = stringCap("cuf1");
  c.cuf = stringCap("cuf");
  c.el = stringCap("el");
  c.clear = stringCap("clear");
  c.sgr0 = stringCap("sgr0");
  c.setaf = stringCap("setaf");
  c.setab = stringCap("setab");
  c.bold = stringCap("bold");
  c.blink = stringCap("blink");
  c.rev = stringCap("rev");
  c.civis = stringCap("civis");
  c.cnorm = stringCap("cnorm");
  c.smcup = stringCap("smcup");
  c.rmcup = stringCap("rmcup");
  c.smam = stringCap("smam");
  c.rmam = stringCap("rmam");
  c.smkx = stringCap("smkx");
  c.rmkx = stringCap("rmkx");
  c.autoMargin = flagCap("am");
  c.eatNewlineGlitch = flagCap("xenl");
  c.moveInAttributes = flagCap("msgr");
  c.colors = c.setaf.empty() || c.setab.empty() ? 0 : numberCap("colors");
  // RGB is a flag in most descriptions, a number or a string in a few.
  c.rgb = flagCap("RGB") || tigetnum("RGB") > 0 || !stringCap("RGB").empty();
  c.rows = numberCap("lines");
  c.cols = numberCap("cols");
  return c;
}

TerminalCaps TerminalCaps::ansi() {
  TerminalCaps c;
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.hpa = "\x1b[%i%p1%dG";
  c.cub1 = "\b";
  c.cub = "\x1b[%p1%dD";
  c.cuf1 = "\x1b[C";
  c.cuf = "\x1b[%p1%dC";
  c.el = "\x1b[K";
  c.clear = "\x1b[H\x1b[2J";
  c.sgr0 = "\x1b[m";
  c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  c.bold = "\x1b[1m";
  c.blink = "\x1b[5m";
  c.rev = "\x1b[7m";
  c.civis = "\x1b[?25l";
  c.cnorm = "\x1b[?25h";
  c.smcup = "\x1b[?1049h";
  c.rmcup = "\x1b[?1049l";
  c.smam = "\x1b[?7h";
  c.rmam = "\x1b[?7l";
  c.autoMargin = c.eatNewlineGlitch = c.moveInAttributes = true;
  c.colors = 256;
  c.rows = 24;
  c.cols = 80;
  return c;
}

namespace {

// The cursor motions nearly every terminal describes alike, filled in
// without the general interpreter: a screen's worth of moves costs a tenth.
struct CommonForm {
  std::string_view cap;
  std::string_view middle;  // between the parameters; empty for one
  char final;
  int add;  // %i: counted from 1
};
constexpr CommonForm kCommonForms[] = {
    {"\x1b[%i%p1%d;%p2%dH", ";", 'H', 1},
    {"\x1b[%i%p1%dG", "", 'G', 1},
    {"\x1b[%p1%dC", "", 'C', 0},
    {"\x1b[%p1%dD", "", 'D', 0},
};

void appendNumber(std::string& out, int n) {
  char digits[12];
  int len = 0;
  unsigned v = n < 0 ? 0u : static_cast<unsigned>(n);
  do {
    digits[len++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (len > 0) out += digits[--len];
}

}  // namespace

std::string loadedString(const char* name) { return withoutDelays(stringCap(name).c_str()); }

std::string param(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  if (cap.find('%') == std::string::npos) return withoutDelays(cap.c_str());
  for (const CommonForm& f : kCommonForms) {
    if (cap != f.cap) continue;
    std::string out = "\x1b[";
    appendNumber(out, a + f.add);
    if (!f.middle.empty()) {
      out += f.middle;
      appendNumber(out, b + f.add);
    }
    out += f.final;
    return out;
  }
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? withoutDelays(s) : std::string();
}

}  // namespace qx
