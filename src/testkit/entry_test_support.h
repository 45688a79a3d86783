// Test helpers for the entry fields, the date and time commands and the
// alarm: a compact key script for the fields and a calendar run whose speaker
// keeps a copy of the screen at every timed wait, so a test can see what a
// notice showed while the program held it and that it was gone afterwards.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "context/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"
#include "program/startup.h"

namespace qx::entry_test {

// One key per character: '\r' Enter, '\x1b' Esc, '\b' Backspace, '#' an
// extended key (Left), which the fields read as 0; anything else itself.
inline void script(HeadlessKeyboard& keyboard, std::string_view keys) {
  for (char c : keys) {
    if (c == '#') {
      keyboard.press("Left");
    } else {
      keyboard.press(Key::character(static_cast<std::uint8_t>(c)));
    }
  }
}

// The rejectBeep pairs among tones.
inline int rejectBeeps(const std::vector<std::pair<double, double>>& tones) {
  int n = 0;
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    if (tones[i] == std::pair<double, double>{175, 4} &&
        tones[i + 1] == std::pair<double, double>{125, 2}) {
      ++n;
    }
  }
  return n;
}

struct WaitShot {
  double seconds;    // the length of the wait
  double startedAt;  // simulated seconds since the platform started
  Console screen;    // as it stood when the wait began
};

class WaitWatchingSpeaker : public Speaker {
 public:
  explicit WaitWatchingSpeaker(HeadlessPlatform& hp) : hp_(hp) {}
  void tone(double hz, double ticks) override { hp_.speaker.tone(hz, ticks); }
  void note(double hz, double sound, double silence) override {
    hp_.speaker.note(hz, sound, silence);
  }
  void rest(double seconds) override { hp_.speaker.rest(seconds); }
  double queuedSeconds() override { return hp_.speaker.queuedSeconds(); }
  bool wait(double seconds) override {
    shots.push_back({seconds, hp_.time.elapsed(), hp_.console});
    return hp_.speaker.wait(seconds);
  }

  std::vector<WaitShot> shots;

 private:
  HeadlessPlatform& hp_;
};

// Passes every key read to the headless keyboard; counts the polls and runs
// a hook before each, so a test can look at a loop that never asks for a key
// in the blocking way.
class PollWatchingKeyboard : public Keyboard {
 public:
  explicit PollWatchingKeyboard(HeadlessPlatform& hp) : hp_(hp) {}
  Key poll(double waitSeconds) override {
    ++polls;
    if (beforePoll) beforePoll();
    return hp_.keyboard.poll(waitSeconds);
  }
  int readChar() override { return hp_.keyboard.readChar(); }
  void discardPending() override { hp_.keyboard.discardPending(); }
  void armF10Trap() override { hp_.keyboard.armF10Trap(); }
  void disarmF10Trap() override { hp_.keyboard.disarmF10Trap(); }
  bool f10TrapFired() override { return hp_.keyboard.f10TrapFired(); }

  long polls = 0;
  std::function<void()> beforePoll;

 private:
  HeadlessPlatform& hp_;
};

// A whole calendar run, like Scenario, with the watching speaker and
// keyboard.
struct WatchedRun {
  explicit WatchedRun(std::string_view start = "1993-11-11 09:00:00", bool machineClock = false)
      : hp(start, machineClock),
        speaker(hp),
        keyboard(hp),
        platform{hp.console, keyboard, hp.clock, speaker, hp.music, hp.files, hp.shell},
        app(platform) {}

  // Start-up and the main cycle until the script runs out; true when the
  // program quit by itself.
  bool run(std::string_view commandLine = "") {
    try {
      startUp(app, commandLine);
      return true;
    } catch (const ScenarioEnded&) {
      return false;
    }
  }

  std::string text(int row, int column, int len) const {
    return textAt(hp.console, row, column, len);
  }

  HeadlessPlatform hp;
  WaitWatchingSpeaker speaker;
  PollWatchingKeyboard keyboard;
  Platform platform;
  App app;
};

}  // namespace qx::entry_test
