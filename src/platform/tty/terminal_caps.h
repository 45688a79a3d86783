// What the terminal's terminfo description says it can do, as far as the
// screen needs it: cursor motion, attributes, colours, the alternate screen
// and the cursor's visibility. Strings are kept as the description has them
// (empty when it lacks one) and filled in with param(); delays written into
// them for slow terminals are dropped, as no terminal the calendar meets needs
// them. The program fills in numbers only: a string that would read one of
// its parameters as text is unusable and counts as missing (TERMINFO is the
// user's to point anywhere, and the interpreter would follow the number as
// an address).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qx {

struct TerminalCaps {
  std::string cup, vpa, hpa, cub1, cub, cuf1, cuf;
  std::string nel;  // to the start of the next row
  std::string el, clear;
  std::string ech, rep;  // erase cells from the cursor; repeat a character
  std::string sgr0, setaf, setab, bold, blink, rev, smul, rmul;
  std::string civis, cnorm, smcup, rmcup;
  std::string smam, rmam;
  std::string smkx, rmkx;         // keypad-transmit mode
  bool autoMargin = false;        // am: writing the last column wraps
  bool eatNewlineGlitch = false;  // xenl: ... only at the next character
  bool moveInAttributes = false;  // msgr: moving the cursor keeps attributes intact
  bool backColorErase = false;    // bce: erased cells take the current background
  int colors = 0;
  bool rgb = false;        // the description declares direct colour
  int rows = 0, cols = 0;  // the size the description gives, for want of a better one

  // The description of the terminal on fd, from TERM (or the one named);
  // nothing when there is none.
  static std::optional<TerminalCaps> load(int fd, const char* name = nullptr);
  // The description of the one named, the terminfo library's copy freed
  // again (for a process that reads several).
  static std::optional<TerminalCaps> loadOnly(const char* name);
  // A plain xterm-like terminal with 256 colours, for tests.
  static TerminalCaps ansi();
};

// Whether every parameter the string reads is a number: no %s or %l takes
// one as text. Read from the codes alone, before anything is filled in.
bool takesOnlyNumbers(std::string_view cap);
// Whether every %/ and %m divides by a positive constant pushed just before
// it: any other divisor may be -1 under INT_MIN, which traps.
bool dividesOnlyByConstants(std::string_view cap);
// Both: the interpreter may be given the string with any numbers.
bool safeToFill(std::string_view cap);

// A capability string with its parameters filled in and any delays removed;
// empty for a string that is not safe to fill.
std::string param(const std::string& cap, int a = 0, int b = 0);
// The length param() would give, counted without filling in the common
// cursor motions.
std::size_t paramLength(const std::string& cap, int a = 0, int b = 0);

// Any string capability of the description last loaded, delays removed;
// empty when it lacks one (the key strings are read this way).
std::string loadedString(const char* name);

}  // namespace qx
