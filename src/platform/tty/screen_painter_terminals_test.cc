// Every screen of the program, painted from every other one through the
// model of a terminal that reads the bytes as xterm does, comes out as the
// console's cells, on the descriptions the calendar meets and one that has
// none of the strings a painter can save bytes with; and no paint costs more
// than the plain way of painting it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tty/screen_painter.h"
#include "testkit/model_terminal.h"
#include "testkit/scenario.h"

namespace qx {
namespace {

bool sameScreen(const Console& a, const Console& b) {
  for (int r = 1; r <= Console::kRows; ++r) {
    if (std::memcmp(&a.at(r, 1), &b.at(r, 1), sizeof(Cell) * Console::kColumns) != 0) return false;
  }
  return a.cursorVisible() == b.cursorVisible() &&
         (!a.cursorVisible() || (a.row() == b.row() && a.column() == b.column()));
}

// What stands on the screen at every wait and whenever the program asks for
// a key, each screen once, in sessions that go through all of them: the
// main screen in several months, help, the fields, a search, the title
// editor, the saver's walk, the alarm ringing, the December greeting, the
// notices of a toggle, of a holiday and of a clock put back into the years.
const std::vector<Console>& programScreens() {
  static const std::vector<Console> screens = [] {
    struct Session {
      const char* start;
      const char* commandLine;
      const char* keys;
      double idle;  // seconds the program may wait on after the keys
    };
    const Session sessions[] = {
        {"1993-06-15 08:59:58", "", "<F1>x<Right><Left><PgDn><PgUp><Right>C", 0},
        {"1993-06-15 08:59:58", "", "N07-04-94<Enter>C", 0},
        {"1993-06-15 08:59:58", "", "D", 0},
        {"1993-06-15 08:59:58", "", "T09", 0},
        {"1993-06-15 08:59:58", "", "A", 0},
        {"1993-06-15 08:59:58", "", "X070476", 0},
        {"1993-06-15 08:59:58", "", "<Ctrl-F5>Abc", 0},
        {"1993-06-15 08:59:58", "", "S", 8},
        {"1993-06-15 08:59:58", "A:09:00", "", 3},
        {"1993-06-15 08:59:58", "", "<Alt-F1>J", 4},
        {"1993-12-10 10:00:00", "", "", 14},
        {"1993-07-04 10:00:00", "", "", 2},
        {"2001-05-05 09:00:00", "", "", 4},
    };
    std::vector<Console> found;
    auto keep = [&](const Console& c) {
      for (const Console& f : found) {
        if (sameScreen(f, c)) return;
      }
      found.push_back(c);
    };
    for (const Session& session : sessions) {
      Scenario s(session.start, session.commandLine);
      s.beforePoll = [&] { keep(s.hp.console); };
      s.keys(session.keys);
      if (session.idle > 0) s.hp.keyboard.setIdleAllowance(session.idle);
      s.run();
      for (const Scenario::Wait& w : s.waits) keep(w.screen);
      keep(s.hp.console);
    }
    return found;
  }();
  return screens;
}

struct Terminal {
  const char* name;
  const char* term;
  std::function<void(TerminalCaps&)> change;  // to the description loaded
  Presentation presentation;
  int rows = 25, columns = 80;
};

void PrintTo(const Terminal& t, std::ostream* os) { *os << t.name; }

// A description without a repeat, an erase of cells or of a row's end, a
// newline or bce: the plain way's bytes are all it can get.
void withoutSavings(TerminalCaps& caps) {
  caps.rep.clear();
  caps.ech.clear();
  caps.el.clear();
  caps.nel.clear();
  caps.backColorErase = false;
}

void asLoaded(TerminalCaps&) {}

class PaintingThroughTerminals : public testing::TestWithParam<Terminal> {};

TEST_P(PaintingThroughTerminals, EveryScreenFromEveryOtherComesOutAsItsCells) {
  const Terminal& setup = GetParam();
  std::optional<TerminalCaps> loaded = TerminalCaps::loadOnly(setup.term);
  ASSERT_TRUE(loaded) << "no terminfo description " << setup.term << " (ncurses-term has it)";
  TerminalCaps caps = *loaded;
  setup.change(caps);
  Presentation presentation = setup.presentation;
  if (presentation.colors != ColorMode::none) {
    presentation.colors = colorModeFor(caps.colors, presentation.colors == ColorMode::cube256,
                                       presentation.colors == ColorMode::direct);
  }
  const std::vector<Console>& screens = programScreens();
  ASSERT_GT(screens.size(), 20U);
  int top = std::max(setup.rows - Console::kRows, 0) / 2;
  int left = (setup.columns - Console::kColumns) / 2;
  std::size_t bytes = 0, plainBytes = 0;
  for (std::size_t a = 0; a < screens.size(); ++a) {
    // The first screen, on a terminal just cleared.
    ScreenPainter painter(caps, presentation);
    ScreenPainter plain(caps, presentation);
    plain.plainOnly();
    for (ScreenPainter* p : {&painter, &plain}) p->place(setup.rows, setup.columns, top, left);
    ModelTerminal terminal(setup.rows, setup.columns, caps.backColorErase);
    std::string first = painter.paint(screens[a], true);
    std::string firstPlain = plain.paint(screens[a], true);
    terminal.feed(first);
    ASSERT_TRUE(
        showsConsole(terminal, screens[a], presentation, true, top, left, painter.leftOut()))
        << "screen " << a << ", the first\n"
        << dumpScreen(screens[a]);
    EXPECT_LE(first.size(), firstPlain.size()) << "screen " << a << ", the first";
    for (std::size_t b = 0; b < screens.size(); ++b) {
      if (b == a) continue;
      // A soft blink shows the other phase in the next paint.
      bool blinkOn = !presentation.softBlink;
      ScreenPainter next = painter;
      // The plain way from the same picture, cursor and attributes.
      ScreenPainter nextPlain = painter;
      nextPlain.plainOnly();
      ModelTerminal shown = terminal;
      std::string out = next.paint(screens[b], blinkOn);
      std::size_t plainSize = nextPlain.paint(screens[b], blinkOn).size();
      shown.feed(out);
      ASSERT_TRUE(showsConsole(shown, screens[b], presentation, blinkOn, top, left, next.leftOut()))
          << "screen " << b << " after screen " << a << "\n"
          << dumpScreen(screens[b]);
      const Console& to = screens[b];
      EXPECT_EQ(shown.cursorShown(), to.cursorVisible()) << b << " after " << a;
      if (to.cursorVisible()) {
        int row = to.row() - (next.leftOut() != 0 && to.row() > next.leftOut() ? 1 : 0);
        EXPECT_EQ(shown.cursorRow(), top + row - 1) << b << " after " << a;
        EXPECT_EQ(shown.cursorColumn(), left + std::min(to.column(), 80) - 1)
            << b << " after " << a;
      }
      EXPECT_LE(out.size(), plainSize) << "screen " << b << " after screen " << a;
      bytes += out.size();
      plainBytes += plainSize;
    }
  }
  RecordProperty("bytes", std::to_string(bytes));
  RecordProperty("plain_bytes", std::to_string(plainBytes));
}

Presentation colours(ColorMode mode, bool softBlink = false, bool utf8 = true) {
  return {mode, softBlink, utf8};
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, PaintingThroughTerminals,
    testing::Values(
        Terminal{"xterm", "xterm-256color", asLoaded, colours(ColorMode::sixteen)},
        Terminal{"xterm_vga", "xterm-256color", asLoaded, colours(ColorMode::cube256)},
        Terminal{"xterm_mono", "xterm-256color", asLoaded, colours(ColorMode::none)},
        Terminal{"xterm_soft_blink", "xterm-256color", asLoaded, colours(ColorMode::sixteen, true)},
        Terminal{"xterm_lang_c", "xterm-256color", asLoaded,
                 colours(ColorMode::sixteen, false, false)},
        Terminal{"xterm_24_rows", "xterm-256color", asLoaded, colours(ColorMode::sixteen), 24, 80},
        Terminal{"xterm_larger", "xterm-256color", asLoaded, colours(ColorMode::sixteen), 31, 100},
        Terminal{"linux", "linux", asLoaded, colours(ColorMode::sixteen)},
        Terminal{"linux_lang_c_24_rows", "linux", asLoaded,
                 colours(ColorMode::sixteen, false, false), 24, 80},
        Terminal{"linux_mono", "linux", asLoaded, colours(ColorMode::none)},
        Terminal{"tmux", "tmux-256color", asLoaded, colours(ColorMode::sixteen)},
        Terminal{"tmux_mono_soft_blink", "tmux-256color", asLoaded, colours(ColorMode::none, true)},
        Terminal{"st", "st-256color", asLoaded, colours(ColorMode::sixteen)},
        Terminal{"none_of_the_strings", "xterm-256color", withoutSavings,
                 colours(ColorMode::sixteen)},
        Terminal{"none_of_the_strings_24_rows", "xterm-256color", withoutSavings,
                 colours(ColorMode::sixteen, true), 24, 80}),
    [](const testing::TestParamInfo<Terminal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx
