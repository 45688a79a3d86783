// What the terminal's terminfo description says it can do, as far as the
// screen needs it: cursor motion, attributes, colours, the alternate screen
// and the cursor's visibility. Strings are kept as the description has them
// (empty when it lacks one) and filled in with param(); delays written into
// them for slow terminals are dropped, as no terminal the calendar meets needs
// them.
#pragma once

#include <optional>
#include <string>

namespace qx {

struct TerminalCaps {
  std::string cup, hpa, cub1, cub, cuf1, cuf;
  std::string el, clear;
  std::string sgr0, setaf, setab, bold, blink, rev;
  std::string civis, cnorm, smcup, rmcup;
  std::string smam, rmam;
  std::string smkx, rmkx;         // keypad-transmit mode
  bool autoMargin = false;        // am: writing the last column wraps
  bool eatNewlineGlitch = false;  // xenl: ... only at the next character
  bool moveInAttributes = false;  // msgr: moving the cursor keeps attributes intact
  int colors = 0;
  bool rgb = false;        // the description declares direct colour
  int rows = 0, cols = 0;  // the size the description gives, for want of a better one

  // The description of the terminal on fd, from TERM; nothing when there is
  // none.
  static std::optional<TerminalCaps> load(int fd);
  // A plain xterm-like terminal with 256 colours, for tests.
  static TerminalCaps ansi();
};

// A capability string with its parameters filled in and any delays removed.
std::string param(const std::string& cap, int a = 0, int b = 0);

// Any string capability of the description last loaded, delays removed;
// empty when it lacks one (the key strings are read this way).
std::string loadedString(const char* name);

}  // namespace qx
