// A whole run of the calendar on the headless platform, watched from the
// keyboard: every wait is recorded with the screen as it stood when the wait
// began (a notice shown for seconds is otherwise gone before the next key is
// asked for), every poll with its timeout, and hooks run before a poll and
// when the F10 trap is armed. The one watched run of the test kit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"
#include "program/startup.h"

namespace qx {

class WatchedKeyboard : public Keyboard {
 public:
  explicit WatchedKeyboard(HeadlessPlatform& hp) : hp_(hp) {}

  struct Wait {
    double seconds;    // the length of the wait
    double startedAt;  // simulated seconds since the platform started
    Console screen;    // as it stood when the wait began
  };
  std::vector<Wait> waits;
  std::vector<double> pollTimeouts;
  long polls = 0;
  // Runs when a poll is asked for, before it waits.
  std::function<void()> beforePoll;
  // Runs when the F10 trap is armed (the screen saver starts).
  std::function<void()> onArm;

  Key poll(double waitSeconds) override {
    ++polls;
    if (beforePoll) beforePoll();
    pollTimeouts.push_back(waitSeconds);
    return hp_.keyboard.poll(waitSeconds);
  }
  bool wait(double seconds) override {
    waits.push_back({seconds, hp_.time.elapsed(), hp_.console});
    return hp_.keyboard.wait(seconds);
  }
  int readChar() override { return hp_.keyboard.readChar(); }
  void discardPending() override { hp_.keyboard.discardPending(); }
  void armF10Trap(bool escapeToo) override {
    if (onArm) onArm();
    hp_.keyboard.armF10Trap(escapeToo);
  }
  void disarmF10Trap() override { hp_.keyboard.disarmF10Trap(); }
  bool f10TrapFired() override { return hp_.keyboard.f10TrapFired(); }

 private:
  HeadlessPlatform& hp_;
};

struct WatchedRun {
  explicit WatchedRun(std::string_view start = "1993-11-11 09:00:00", std::string_view cmd = "",
                      bool setsMachineClock = false)
      : hp(start, setsMachineClock),
        keyboard(hp),
        platform{hp.console, keyboard, hp.clock, hp.speaker, hp.music, hp.files, hp.shell},
        app(platform),
        commandLine(cmd) {}

  // Start-up and the main cycle until the quit command or until the script
  // runs out; true when the program ended by itself.
  bool run() { return run(commandLine); }
  bool run(std::string_view cmd) {
    try {
      startUp(app, cmd);
      return true;
    } catch (const ScenarioEnded&) {
      return false;
    }
  }

  std::string text(int row, int column, int len) const {
    return textAt(hp.console, row, column, len);
  }

  // The first wait whose screen shows `text` at (row, column), or null.
  const WatchedKeyboard::Wait* waitShowing(int row, int column, std::string_view text) const {
    for (const auto& w : keyboard.waits) {
      if (textAt(w.screen, row, column, static_cast<int>(text.size())) == text) return &w;
    }
    return nullptr;
  }

  HeadlessPlatform hp;
  WatchedKeyboard keyboard;
  Platform platform;
  App app;
  std::string commandLine;
};

}  // namespace qx
