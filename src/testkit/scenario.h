// A whole calendar run on the headless platform, for scenario tests: set the
// start moment and the command line, script keys, run, then look at the
// screen, the sounds and the clock. Failure messages print the screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "context/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"

namespace qx {

class Scenario {
 public:
  explicit Scenario(std::string_view start = "1993-01-15 10:00:00",
                    std::string_view commandLine = "", bool setsMachineClock = false);

  // Each name is one press(), a key name of keyName() ("Ctrl-F5", "Esc",
  // "a"); keys() with a text of several characters types them one by one.
  Scenario& keys(std::initializer_list<std::string_view> names);
  Scenario& type(std::string_view characters);

  // Runs start-up and the main cycle until the quit command or until the
  // scripted keys are used up; true when the program ended by itself.
  bool run();
  int exitStatus() const { return exitStatus_; }

  std::string row(int r) const { return rowText(hp.console, r); }
  std::string text(int r, int c, int len) const { return textAt(hp.console, r, c, len); }
  const Cell& cell(int r, int c) const { return hp.console.at(r, c); }
  std::string screen() const { return dumpScreen(hp.console); }
  std::vector<std::pair<double, double>> tones(std::size_t from = 0) const {
    return hp.speaker.tones(from);
  }

  HeadlessPlatform hp;
  App app;
  std::string commandLine;

 private:
  int exitStatus_ = -1;
};

// EXPECT that the cells from (row, column) read `expected` (UTF-8) and, when
// given, all have colours (fg, bg); on failure the message shows the screen.
::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, int fg = -1, int bg = -1);

}  // namespace qx
