// Draws one screen of the calendar on the headless platform and prints its
// cells, for scripts/screenshots to turn into a picture. These are the
// program's own cells, and the same on every run for the same moment: the
// headless clock moves only when the program waits.
//   qxcal_screens main|help MOMENT [ARGUMENT]
// main is the main screen three seconds after the start, when the notices
// of the first pass have gone; help is the help screen that F1 opens then.
// MOMENT is "YYYY-MM-DD HH:MM:SS" as --start takes it, ARGUMENT the
// calendar's command-line argument. The output is 25 lines of 80 cells,
// each "U/F/B": the character as a hexadecimal Unicode code point, its
// foreground (16 to 31 blinking) and its background.
#include <cstdio>
#include <exception>
#include <string>

#include "context/app.h"
#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "program/startup.h"

int main(int argc, char** argv) {
  using namespace qx;
  if (argc < 3 || (std::string(argv[1]) != "main" && std::string(argv[1]) != "help")) {
    std::fprintf(stderr, "usage: qxcal_screens main|help MOMENT [ARGUMENT]\n");
    return 2;
  }
  const std::string screen = argv[1];
  try {
    HeadlessPlatform hp(argv[2]);
    App app(hp.platform);
    constexpr double kSettled = 3.0;
    if (screen == "help") hp.keyboard.keysAt(kSettled, "<F1>");
    hp.keyboard.setIdleAllowance(screen == "help" ? 2.0 : kSettled);
    try {
      startUp(app, argc > 3 ? argv[3] : "");
    } catch (const ScenarioEnded&) {
      // The picture stands: the program waits for a key that never comes.
    }
    for (int r = 1; r <= Console::kRows; ++r) {
      for (int c = 1; c <= Console::kColumns; ++c) {
        const Cell& cell = hp.console.at(r, c);
        std::printf("%s%x/%d/%d", c > 1 ? " " : "", static_cast<unsigned>(cp437ToUnicode(cell.ch)),
                    cell.fg, cell.bg);
      }
      std::printf("\n");
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qxcal_screens: %s\n", e.what());
    return 1;
  }
  return 0;
}
