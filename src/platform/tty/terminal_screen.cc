#include "platform/tty/terminal_screen.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/os/terminal_signals.h"
#include "platform/rounding.h"
#include "platform/tty/terminal_output.h"
#include "platform/tty/terminfo_keys.h"

namespace qx {
namespace {

// xterm types Alt-a as an accented letter unless told to send ESC a.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";
// Mouse reporting in each of xterm's forms (X10, clicks, drags, all
// motion), which a child may leave on: the calendar reads no mouse, and the
// reports would arrive as keys.
constexpr const char* kMouseReportingOff = "\x1b[?9l\x1b[?1000l\x1b[?1002l\x1b[?1003l";
// The VT100's line wrap switch (DECAWM).
constexpr const char* kAutowrapOn = "\x1b[?7h";

// A soft blink changes phase at the whole and the half seconds of the
// program's clock; the wake-up for it comes this much later, so that the
// phase has changed when it is looked at.
constexpr double kBlinkMargin = 0.001;

bool offersDirectColor() {
  const char* c = std::getenv("COLORTERM");
  return c != nullptr && (std::strcmp(c, "truecolor") == 0 || std::strcmp(c, "24bit") == 0);
}

std::string keysOffText(const TerminalCaps& caps) { return param(caps.rmkx) + kMetaSendsEscapeOff; }

// A change of modes that waits for output may be interrupted by a signal
// (a window change, say) before it is made; it is made all the same.
bool setModes(int when, const termios& modes) {
  int result;
  do {
    result = tcsetattr(STDIN_FILENO, when, &modes);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

std::string modesTrouble(const char* what) {
  return std::string("cannot ") + what + " the terminal's modes: " + std::strerror(errno);
}

}  // namespace

std::string crashRestoreText(const TerminalCaps& caps) {
  // Should the terminal take only part of it, what matters most comes first:
  // the user's own screen, a cursor to see, keys as they were; the
  // attributes after.
  return param(caps.rmcup) + param(caps.cnorm) + keysOffText(caps) + param(caps.sgr0);
}

TerminalScreen::~TerminalScreen() { finish(); }

void TerminalScreen::start() {
  // Without the modes as found, the terminal could not be given back.
  if (tcgetattr(STDIN_FILENO, &originalModes_) != 0) throw std::runtime_error(modesTrouble("read"));
  inputFlags_ = fileFlags(STDIN_FILENO);
  outputFlags_ = fileFlags(STDOUT_FILENO);
  terminal_signals::setCrashFileFlags(inputFlags_, outputFlags_);
  std::optional<TerminalCaps> caps = TerminalCaps::load(STDOUT_FILENO);
  const char* term = std::getenv("TERM");
  std::string refusal = "cannot use this terminal (TERM=" + std::string(term ? term : "") + ")";
  // Without cup the cursor still gets anywhere by row and column.
  if (!caps || (caps->cup.empty() && (caps->vpa.empty() || caps->hpa.empty()))) {
    throw std::runtime_error(refusal);
  }
  // Restore strings of thousands of bytes are no description of a terminal;
  // a crash could not put it back.
  if (!terminal_signals::setCrashRestore(crashRestoreText(*caps), originalModes_)) {
    throw std::runtime_error(refusal + ": its strings to restore the terminal are too long");
  }
  caps_ = *caps;
  presentation_.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  presentation_.colors = settings_.monochrome ? ColorMode::none
                                              : colorModeFor(caps_.colors, settings_.vgaPalette,
                                                             caps_.rgb || offersDirectColor());
  presentation_.softBlink = settings_.softBlink;
  keyStrings_ = terminfoKeyStrings(loadedString);
  // In keypad-transmit mode the terminal's keys send what its terminfo entry
  // says they do; outside it st, for one, sends other strings for Del and
  // Ins. The switch is made next to xterm's meta-sends-escape.
  keysOn_ = param(caps_.smkx) + kMetaSendsEscapeOn;
  keysOff_ = keysOffText(caps_);
  // What a child may have changed and the calendar relies on, as found: no
  // mouse reports, and the line wrap the description tells of, which the
  // painting of the last column counts on. Descriptions of terminals that
  // wrap often lack smam (tmux's and screen's do); all of them take the
  // VT100's own switch.
  std::string wrapOn = caps_.smam.empty() ? kAutowrapOn : param(caps_.smam);
  modesAsFound_ = kMouseReportingOff + (caps_.autoMargin ? wrapOn : param(caps_.rmam));
  // Keys read a line at a time and echoed are no way to work the calendar:
  // it does not start without its modes.
  if (!setModes(TCSANOW, rawModes())) throw std::runtime_error(modesTrouble("set"));
  started_ = true;
  enter();
}

termios TerminalScreen::rawModes() const {
  // Raw input without echo, as curses' raw(), noecho() and nonl() make it.
  termios modes = originalModes_;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

void TerminalScreen::takeModes(const std::string& escapes) {
  // Nothing is waiting to be written: the change need not wait for output.
  setModes(TCSANOW, rawModes());
  writeRaw(escapes + keysOn_ + modesAsFound_);
  active_ = true;
  painter_.forget();
  resized();
}

void TerminalScreen::enter() { takeModes(param(caps_.smcup)); }

void TerminalScreen::leave() {
  // The user's own screen back is worth a second try at a terminal that
  // refused one write.
  std::string back = painter_.leave() + param(caps_.rmcup) + keysOff_ + modesAsFound_;
  if (!writeRaw(back)) writeRaw(back);
  setModes(TCSADRAIN, originalModes_);
  active_ = false;
}

void TerminalScreen::resized() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    columns_ = ws.ws_col;
  } else {
    rows_ = caps_.rows > 0 ? caps_.rows : 24;
    columns_ = caps_.cols > 0 ? caps_.cols : 80;
  }
  // One row short is still enough: the painter leaves out a row that shows
  // nothing the user needs.
  fits_ = rows_ >= Console::kRows - 1 && columns_ >= Console::kColumns;
  // Whatever the terminal kept of the old picture may sit in the wrong place:
  // the next present paints it all.
  painter_.place(rows_, columns_, fits_ ? std::max(rows_ - Console::kRows, 0) / 2 : 0,
                 fits_ ? (columns_ - Console::kColumns) / 2 : 0);
  repaint_ = true;
}

bool TerminalScreen::blinkOn() {
  double s = clock_.secondsOfDay();
  return fractionOf(s) < 0.5;
}

double TerminalScreen::secondsToNextChange() {
  if (!active_ || !fits_ || !presentation_.softBlink || painter_.softBlinking() == 0) return -1;
  double s = clock_.secondsOfDay();
  double fraction = fractionOf(s);
  return (fraction < 0.5 ? 0.5 - fraction : 1.0 - fraction) + kBlinkMargin;
}

void TerminalScreen::present() {
  if (!active_) return;
  if (!fits_) {
    if (repaint_) repaint_ = !showSizeNotice();
    return;
  }
  bool on = blinkOn();
  bool phaseChanged = painter_.softBlinking() > 0 && on != shownBlinkOn_;
  if (!repaint_ && console_.version() == shownVersion_ && !phaseChanged) return;
  if (!writeRaw(painter_.paint(console_, on))) {
    // What did not reach the terminal is not shown: all of it again next time.
    painter_.forget();
    return;
  }
  shownVersion_ = console_.version();
  shownBlinkOn_ = on;
  repaint_ = false;
}

bool TerminalScreen::showSizeNotice() {
  return writeRaw(painter_.notice(sizeNotice(rows_, columns_)));
}

void TerminalScreen::suspend() {
  if (!active_) return;
  leave();
}

void TerminalScreen::resume() {
  if (active_ || !started_) return;
  // The alternate screen is taken again at once, so that leaving it for good
  // right after (a termination signal during a shell) brings back the
  // shell's lines with the cursor below them.
  enter();
}

void TerminalScreen::continued() {
  // Still on the alternate screen: taking it again would lose where the
  // cursor stood on the normal one.
  if (active_) takeModes("");
}

void TerminalScreen::finish() {
  if (!started_) return;
  if (active_) leave();
  // A child (the shell) may have changed them on the shared open file.
  restoreFileFlags(STDOUT_FILENO, outputFlags_);
  restoreFileFlags(STDIN_FILENO, inputFlags_);
  started_ = false;
}

bool TerminalScreen::writeRaw(const std::string& text) { return writeAll(STDOUT_FILENO, text); }

}  // namespace qx
