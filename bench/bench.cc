// Drawing cost of the calendar: how long a full redraw with a pass (frame,
// hint box, holiday panel, month grid) takes for every month of 1992 to 1999
// on the headless platform, and the program's peak memory. A report, not a
// test: it asserts nothing.
//   cmake --build build --target qxcal_bench && build/qxcal_bench [ROUNDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/holiday_table.h"
#include "context/app.h"
#include "context/main_screen.h"
#include "platform/headless/headless_platform.h"

int main(int argc, char** argv) {
  using namespace qx;
  int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  HeadlessPlatform hp("1992-01-15 10:00:00");
  App app(hp.platform);
  setHolidayNames(app.calendar.holidays);

  long passes = 0;
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    for (int year = 92; year <= 99; ++year) {
      for (int month = 1; month <= 12; ++month) {
        hp.clock.setDate(std::to_string(month) + "-15-" + std::to_string(year));
        refillHolidayTable(app);
        drawFrame(app);
        drawHintBox(app);
        preparePass(app);
        drawHolidayPanel(app);
        drawMonthGrid(app, app.screen.gridDate, GridView::calendar);
        ++passes;
      }
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld full redraws with a pass: %.2f us each; peak memory %ld KiB\n", passes,
              seconds / static_cast<double>(passes) * 1e6, usage.ru_maxrss);
  return 0;
}
