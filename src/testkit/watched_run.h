// For the app's tests: a whole run on the headless platform, like Scenario,
// with the speaker and keyboard watched. Every timed wait keeps a copy of the
// screen as it stood when the wait began (so a notice that is erased after
// its wait can still be looked at), and every poll keeps the timeout it was
// given and lets a test look at the screen right after it.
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

class WatchedSpeaker : public Speaker {
 public:
  WatchedSpeaker(Speaker& inner, Console& console) : inner_(inner), console_(console) {}

  struct Wait {
    double seconds;
    Console screen;  // as it stood when the wait began
  };
  std::vector<Wait> waits;

  void tone(double hz, double ticks) override { inner_.tone(hz, ticks); }
  void note(double hz, double sound, double silence) override { inner_.note(hz, sound, silence); }
  void rest(double seconds) override { inner_.rest(seconds); }
  double queuedSeconds() override { return inner_.queuedSeconds(); }
  bool wait(double seconds) override {
    waits.push_back({seconds, console_});
    return inner_.wait(seconds);
  }

 private:
  Speaker& inner_;
  Console& console_;
};

class WatchedKeyboard : public Keyboard {
 public:
  explicit WatchedKeyboard(Keyboard& inner) : inner_(inner) {}

  std::vector<double> pollTimeouts;
  // Runs when a poll is asked for, before it waits.
  std::function<void()> beforePoll;
  // Runs when the F10 trap is armed (the screen saver starts).
  std::function<void()> onArm;

  Key poll(double waitSeconds) override {
    if (beforePoll) beforePoll();
    pollTimeouts.push_back(waitSeconds);
    return inner_.poll(waitSeconds);
  }
  int readChar() override { return inner_.readChar(); }
  void discardPending() override { inner_.discardPending(); }
  void armF10Trap() override {
    if (onArm) onArm();
    inner_.armF10Trap();
  }
  void disarmF10Trap() override { inner_.disarmF10Trap(); }
  bool f10TrapFired() override { return inner_.f10TrapFired(); }

 private:
  Keyboard& inner_;
};

struct WatchedRun {
  explicit WatchedRun(std::string_view start, std::string_view cmd = "")
      : hp(start),
        keyboard(hp.keyboard),
        speaker(hp.speaker, hp.console),
        platform{hp.console, keyboard, hp.clock, speaker, hp.music, hp.files, hp.shell},
        app(platform),
        commandLine(cmd) {}

  // True when the program ended by itself (the quit command).
  bool run() {
    try {
      startUp(app, commandLine);
      return true;
    } catch (const ScenarioEnded&) {
      return false;
    }
  }

  // The first wait whose screen shows `text` at (row, column), or null.
  const WatchedSpeaker::Wait* waitShowing(int row, int column, std::string_view text) const {
    for (const auto& w : speaker.waits) {
      if (textAt(w.screen, row, column, static_cast<int>(text.size())) == text) return &w;
    }
    return nullptr;
  }

  HeadlessPlatform hp;
  WatchedKeyboard keyboard;
  WatchedSpeaker speaker;
  Platform platform;
  App app;
  std::string commandLine;
};

}  // namespace qx
