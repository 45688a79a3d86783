// Drawing cost of the calendar on the headless platform, with Google
// Benchmark's statistics: a full redraw with a pass (frame, hint box, holiday
// panel, month grid) for every month of 1992 to 1999 in turn. A report, not a
// test: it asserts nothing.
//   build-bench/qxcal_bench [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <string>

#include "context/app.h"
#include "context/main_screen.h"
#include "platform/headless/headless_platform.h"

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

}  // namespace

BENCHMARK_MAIN();
