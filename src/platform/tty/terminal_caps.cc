#include "platform/tty/terminal_caps.h"

#include <curses.h>

#include <term.h>
#include <algorithm>
#include <cctype>
#include <limits>

namespace qx {
namespace {

std::string stringCap(const char* name) {
  char* s = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// A string the screen fills in; one it could not fill in safely counts as
// missing.
std::string usableCap(const char* name) {
  std::string s = stringCap(name);
  return safeToFill(s) ? s : std::string();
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

std::optional<TerminalCaps> TerminalCaps::load(int fd, const char* name) {
  int error = 0;
  if (setupterm(name, fd, &error) != OK) return std::nullopt;
  TerminalCaps c;
  c.cup = usableCap("cup");
  c.vpa = usableCap("vpa");
  c.hpa = usableCap("hpa");
  c.cub1 = usableCap("cub1");
  c.cub = usableCap("cub");
  c.cuf1 = usableCap("cuf1");
  c.cuf = usableCap("cuf");
  c.nel = usableCap("nel");
  c.el = usableCap("el");
  c.clear = usableCap("clear");
  c.ech = usableCap("ech");
  c.rep = usableCap("rep");
  c.sgr0 = usableCap("sgr0");
  c.setaf = usableCap("setaf");
  c.setab = usableCap("setab");
  c.bold = usableCap("bold");
  c.blink = usableCap("blink");
  c.rev = usableCap("rev");
  c.smul = usableCap("smul");
  c.rmul = usableCap("rmul");
  c.civis = usableCap("civis");
  c.cnorm = usableCap("cnorm");
  c.smcup = usableCap("smcup");
  c.rmcup = usableCap("rmcup");
  c.smam = usableCap("smam");
  c.rmam = usableCap("rmam");
  c.smkx = usableCap("smkx");
  c.rmkx = usableCap("rmkx");
  c.autoMargin = flagCap("am");
  c.eatNewlineGlitch = flagCap("xenl");
  c.moveInAttributes = flagCap("msgr");
  c.backColorErase = flagCap("bce");
  c.colors = c.setaf.empty() || c.setab.empty() ? 0 : numberCap("colors");
  // RGB is a flag in most descriptions, a number or a string in a few.
  c.rgb = flagCap("RGB") || tigetnum("RGB") > 0 || !stringCap("RGB").empty();
  c.rows = numberCap("lines");
  c.cols = numberCap("cols");
  return c;
}

std::optional<TerminalCaps> TerminalCaps::loadOnly(const char* name) {
  std::optional<TerminalCaps> caps = load(-1, name);
  if (caps && cur_term != nullptr) del_curterm(cur_term);
  return caps;
}

TerminalCaps TerminalCaps::ansi() {
  TerminalCaps c;
  c.cup = "\x1b[%i%p1%d;%p2%dH";
  c.vpa = "\x1b[%i%p1%dd";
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
  c.smul = "\x1b[4m";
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
  int add;              // %i: counted from 1; the repeat's count less the one printed
  bool second = false;  // the one parameter is the second (the repeat's count)
};
constexpr CommonForm kCommonForms[] = {
    {"\x1b[%i%p1%d;%p2%dH", ";", 'H', 1},
    {"\x1b[%i%p1%dG", "", 'G', 1},
    {"\x1b[%i%p1%dd", "", 'd', 1},
    {"\x1b[%p1%dC", "", 'C', 0},
    {"\x1b[%p1%dD", "", 'D', 0},
    {"\x1b[%p1%dX", "", 'X', 0},
    {"\x1b[%p2%{1}%-%db", "", 'b', -1, true},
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

bool takesOnlyNumbers(std::string_view cap) {
  // tiparm() takes a parameter that a %s or %l reads as a pointer to text.
  // Each % is looked at on its own, whether or not the interpreter would
  // start a code there: a printf-like format ([:][flags][width][.precision])
  // and then s or l. That finds every string parameter the interpreter
  // could see, and turns down only a literal "%%s", which no description
  // the calendar uses has.
  for (std::size_t i = 0; i < cap.size(); ++i) {
    if (cap[i] != '%') continue;
    std::size_t j = i + 1;
    while (j < cap.size() &&
           std::string_view("0123456789.# :+-").find(cap[j]) != std::string_view::npos) {
      ++j;
    }
    if (j < cap.size() && (cap[j] == 's' || cap[j] == 'l')) return false;
  }
  return true;
}

bool dividesOnlyByConstants(std::string_view cap) {
  // The interpreter turns a division by zero into 0, but INT_MIN / -1 (or
  // % -1) traps, and a string can reach INT_MIN by overflowing a sum or an
  // overlong %{N}. A divisor pushed as a positive constant just before %/ or
  // %m cannot trap; the descriptions in use divide only that way (%{8}%m).
  // The codes are read in order as the interpreter reads them, so that a
  // "%%{8}" (text, then a literal) is not taken for a constant; a string
  // that divides and whose codes cannot all be read is refused.
  bool divides = false;
  for (std::size_t i = 0; i + 1 < cap.size(); ++i) {
    if (cap[i] == '%' && (cap[i + 1] == '/' || cap[i + 1] == 'm')) divides = true;
  }
  if (!divides) return true;

  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  bool positiveConstant = false;  // what the code just read pushed
  std::size_t i = 0;
  while (i < cap.size()) {
    if (cap[i] != '%') {
      positiveConstant = false;
      ++i;
      continue;
    }
    if (i + 1 >= cap.size()) return false;
    char c = cap[i + 1];
    std::size_t next = i + 2;
    bool constant = false;
    if (c == '{') {
      long long value = 0;
      while (next < cap.size() && isDigit(cap[next])) {
        value = value * 10 + (cap[next] - '0');
        if (value > std::numeric_limits<int>::max()) return false;
        ++next;
      }
      if (next == i + 2 || next >= cap.size() || cap[next] != '}') return false;
      ++next;
      constant = value >= 1;
    } else if (c == '\'') {
      if (i + 3 >= cap.size() || cap[i + 3] != '\'') return false;
      constant = cap[i + 2] != '\0';
      next = i + 4;
    } else if (c == '/' || c == 'm') {
      if (!positiveConstant) return false;
    } else if (c == 'p') {
      if (next >= cap.size() || cap[next] < '1' || cap[next] > '9') return false;
      ++next;
    } else if (c == 'P' || c == 'g') {
      if (next >= cap.size() || std::isalpha(static_cast<unsigned char>(cap[next])) == 0) {
        return false;
      }
      ++next;
    } else if (c == ':' || c == '#' || c == ' ' || c == '.' || isDigit(c)) {
      // A printf-like format: [:][flags][width][.precision] and the letter.
      next = i + 1;
      if (cap[next] == ':') ++next;
      while (next < cap.size() &&
             std::string_view("-+# ").find(cap[next]) != std::string_view::npos) {
        ++next;
      }
      while (next < cap.size() && isDigit(cap[next])) ++next;
      if (next < cap.size() && cap[next] == '.') {
        ++next;
        while (next < cap.size() && isDigit(cap[next])) ++next;
      }
      if (next >= cap.size() ||
          std::string_view("doxXsc").find(cap[next]) == std::string_view::npos) {
        return false;
      }
      ++next;
    }
    positiveConstant = constant;
    i = next;
  }
  return true;
}

bool safeToFill(std::string_view cap) {
  return takesOnlyNumbers(cap) && dividesOnlyByConstants(cap);
}

namespace {

const CommonForm* commonForm(const std::string& cap) {
  for (const CommonForm& f : kCommonForms) {
    // Most strings differ in length or in their last character: those are
    // looked at first.
    if (cap.size() == f.cap.size() && cap.back() == f.cap.back() && cap == f.cap) return &f;
  }
  return nullptr;
}

std::size_t digitsOf(int n) {
  std::size_t len = 1;
  for (unsigned v = n < 0 ? 0u : static_cast<unsigned>(n); v >= 10; v /= 10) ++len;
  return len;
}

}  // namespace

std::string param(const std::string& cap, int a, int b) {
  if (cap.empty()) return {};
  if (cap.find('%') == std::string::npos) return withoutDelays(cap.c_str());
  if (const CommonForm* f = commonForm(cap)) {
    std::string out = "\x1b[";
    appendNumber(out, (f->second ? b : a) + f->add);
    if (!f->middle.empty()) {
      out += f->middle;
      appendNumber(out, b + f->add);
    }
    out += f->final;
    return out;
  }
  if (!safeToFill(cap)) return {};
  // Nine numbers, as many as a description can name: a string that reads
  // more than two reads zeros, not whatever follows on the stack.
  const char* s = tiparm(cap.c_str(), a, b, 0, 0, 0, 0, 0, 0, 0);
  return s ? withoutDelays(s) : std::string();
}

std::size_t paramLength(const std::string& cap, int a, int b) {
  if (cap.empty()) return 0;
  // A string with no parameter and no delay is itself (a backspace).
  if (cap.find('%') == std::string::npos && cap.find("$<") == std::string::npos) {
    return cap.size();
  }
  if (const CommonForm* f = commonForm(cap)) {
    std::size_t len = 3 + digitsOf((f->second ? b : a) + f->add);  // ESC [ ... final
    if (!f->middle.empty()) len += f->middle.size() + digitsOf(b + f->add);
    return len;
  }
  return param(cap, a, b).size();
}

}  // namespace qx
