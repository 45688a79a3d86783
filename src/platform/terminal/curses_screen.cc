#include "platform/terminal/curses_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_keys.h"

namespace qx {
namespace {

// xterm types Alt-a as an accented letter unless told to send ESC a. These
// go out with writeRaw: putp goes through stdio's buffer, which curses never
// flushes, so they would only reach the terminal when the program ends.
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";

// A string capability as bytes to write or to read from the keyboard:
// delays ("$<5>") are for terminals too slow to keep up, and are dropped.
std::string capability(const char* name) {
  char* s = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* end = std::strchr(p, '>')) {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

}  // namespace

CursesScreen::~CursesScreen() { finish(); }

void CursesScreen::start() {
  tcgetattr(STDIN_FILENO, &originalModes_);
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    throw std::runtime_error("cannot use this terminal (TERM=" +
                             std::string(getenv("TERM") ? getenv("TERM") : "") + ")");
  }
  started_ = active_ = true;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  // Input is ours to read; curses must not peek at it to break off output.
  typeahead(-1);
  if (has_colors()) {
    start_color();
    depth_ = colorDepthFor(COLORS, COLOR_PAIRS);
    const auto pairs = static_cast<short>(pairCount(depth_));
    for (short p = 1; p < pairs; ++p) {
      PairColors c = pairColors(p, depth_);
      init_pair(p, c.fg, c.bg);
    }
  }
  alternateScreen_ = !capability("smcup").empty();
  keyStrings_ = terminfoKeyStrings(capability);
  // In keypad-transmit mode the terminal's keys send what its terminfo entry
  // says they do; outside it st, for one, sends other strings for Del and
  // Ins. Curses would switch it only from its own key reads, which this
  // program does not use, so the switch is made here, next to xterm's.
  keysOn_ = capability("smkx") + kMetaSendsEscapeOn;
  keysOff_ = capability("rmkx") + kMetaSendsEscapeOff;
  terminal_signals::setCrashRestore(
      capability("sgr0") + capability("cnorm") + capability("rmcup") + keysOff_, originalModes_);
  writeRaw(keysOn_);
  resized();
}

void CursesScreen::resized() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    resizeterm(ws.ws_row, ws.ws_col);
  }
  fits_ = LINES >= Console::kRows && COLS >= Console::kColumns;
  top_ = fits_ ? (LINES - Console::kRows) / 2 : 0;
  left_ = fits_ ? (COLS - Console::kColumns) / 2 : 0;
  repaint_ = true;
  // Whatever the terminal kept of the old picture sits in the wrong place.
  clearok(curscr, TRUE);
}

void CursesScreen::present() {
  if (!active_) return;
  if (!fits_) {
    if (repaint_) showSizeNotice();
    repaint_ = false;
    return;
  }
  if (!repaint_ && console_.version() == shownVersion_) return;
  if (repaint_) {
    erase();
    paintAll();
    repaint_ = false;
  } else {
    for (int r = 1; r <= Console::kRows; ++r) {
      for (int c = 1; c <= Console::kColumns; ++c) {
        const Cell& cell = console_.at(r, c);
        if (!(cell == shown_[r - 1][c - 1])) paintCell(r, c, cell);
      }
    }
  }
  if (console_.cursorVisible()) {
    curs_set(1);
    move(top_ + console_.row() - 1, left_ + std::min(console_.column(), Console::kColumns) - 1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
  shownVersion_ = console_.version();
}

void CursesScreen::paintAll() {
  for (int r = 1; r <= Console::kRows; ++r) {
    for (int c = 1; c <= Console::kColumns; ++c) paintCell(r, c, console_.at(r, c));
  }
}

void CursesScreen::paintCell(int row, int column, const Cell& cell) {
  CellStyle s = cellStyle(cell.fg, cell.bg, depth_);
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.blink) a |= A_BLINK;
  if (s.reverse) a |= A_REVERSE;
  wchar_t text[2] = {static_cast<wchar_t>(glyphOf(cell.ch, utf8_)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, a, s.pair, nullptr);
  // The last cell of a terminal exactly 80 x 25 reports an error for the
  // scroll it cannot do, but is drawn.
  mvadd_wch(top_ + row - 1, left_ + column - 1, &cc);
  shown_[row - 1][column - 1] = cell;
}

void CursesScreen::showSizeNotice() {
  erase();
  curs_set(0);
  std::string need = std::to_string(Console::kColumns) + " x " + std::to_string(Console::kRows);
  std::string have = std::to_string(COLS) + " x " + std::to_string(LINES);
  std::string text = "The calendar needs " + need + "; this terminal is " + have + ".";
  if (static_cast<int>(text.size()) > COLS) text = "Needs " + need + ", is " + have;
  if (static_cast<int>(text.size()) > COLS) text = need;
  if (static_cast<int>(text.size()) > COLS) text.resize(std::max(COLS, 0));
  mvaddstr(LINES / 2, std::max(0, (COLS - static_cast<int>(text.size())) / 2), text.c_str());
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesScreen::suspend() {
  if (!active_) return;
  writeRaw(keysOff_);
  def_prog_mode();
  endwin();
  active_ = false;
}

void CursesScreen::resume() {
  if (active_ || !started_) return;
  active_ = true;
  reset_prog_mode();
  writeRaw(keysOn_);
  // The next present takes full-screen mode again and repaints it all, by
  // then with what the program drew since.
  resized();
}

void CursesScreen::continued() {
  if (!active_) return;
  reset_prog_mode();
  writeRaw(keysOn_);
  resized();
}

void CursesScreen::finish() {
  if (!started_) return;
  if (active_) {
    writeRaw(keysOff_);
    if (isendwin()) {
      // Resumed but never shown again (the program was told to end right
      // after a shell or a stop): the terminal is still on its normal
      // screen, and leaving full-screen mode once more would put the cursor
      // back where the program started, so that the banner went over what
      // the shell left there. Only the modes go back.
      reset_shell_mode();
    } else {
      endwin();
    }
  }
  active_ = false;
  started_ = false;
}

void CursesScreen::writeRaw(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace qx
