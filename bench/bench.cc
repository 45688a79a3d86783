// Drawing cost of the calendar on the headless platform, with Google
// Benchmark's statistics: a full redraw with a pass (frame, hint box, holiday
// panel, month grid) for every month of 1992 to 1999 in turn. A report, not a
// test: it asserts nothing.
//   build-bench/qxcal_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "context/app.h"
#include "context/main_screen.h"
#include "platform/headless/headless_platform.h"
#include "platform/tty/screen_painter.h"
#include "platform/tty/terminal_caps.h"

namespace {

using namespace qx;

void fullRedrawWithPass(benchmark::State& state) {
  HeadlessPlatform hp("1992-01-15 10:00:00");
  App app(hp.platform);
  int month = 0;
  for (auto _ : state) {
    int year = 92 + month / 12 % 8;
    hp.clock.setDate(std::to_string(month % 12 + 1) + "-15-" + std::to_string(year));
    app.screen.refillHolidayTable();
    app.screen.drawFrame();
    app.screen.drawHintBox();
    app.screen.drawPass();
    benchmark::DoNotOptimize(app.console.at(12, 48));
    ++month;
  }
}
BENCHMARK(fullRedrawWithPass);

// The terminal painter's cost for xterm-256color: a full repaint (as after
// the help screen) and the step from one month to the next.
struct TwoMonths {
  Console first, second;
  TwoMonths() {
    HeadlessPlatform hp("1992-01-15 10:00:00");
    App app(hp.platform);
    for (Console* console : {&first, &second}) {
      app.screen.refillHolidayTable();
      app.screen.drawFrame();
      app.screen.drawHintBox();
      app.screen.drawPass();
      *console = app.console;
      hp.clock.setDate("2-15-92");
    }
  }
};

std::optional<TerminalCaps> xtermCaps() {
  setenv("TERM", "xterm-256color", 1);
  int fd = open("/dev/null", O_WRONLY);
  std::optional<TerminalCaps> caps = TerminalCaps::load(fd);
  close(fd);
  return caps;
}

// Paints the two months alternately; forgetting what the terminal shows
// before each frame turns every paint into a full repaint.
void paintAlternating(benchmark::State& state, bool forgetEachFrame) {
  TwoMonths months;
  std::optional<TerminalCaps> caps = xtermCaps();
  if (!caps) return state.SkipWithError("no xterm-256color description");
  ScreenPainter painter(*caps, Presentation{});
  painter.place(25, 80, 0, 0);
  int n = 0;
  for (auto _ : state) {
    if (forgetEachFrame) painter.forget();
    benchmark::DoNotOptimize(painter.paint(++n % 2 ? months.first : months.second, true));
  }
}

void paintFullRepaint(benchmark::State& state) { paintAlternating(state, true); }
BENCHMARK(paintFullRepaint);

void paintMonthStep(benchmark::State& state) { paintAlternating(state, false); }
BENCHMARK(paintMonthStep);

}  // namespace

BENCHMARK_MAIN();
