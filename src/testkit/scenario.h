// A whole calendar run on the headless platform, the one run harness of the
// tests and fuzzers: set the start moment and the command line, script keys,
// run, then look at the screen, the sounds, the clock and the waits.
//
// The program gets the headless devices through two watchers. The keyboard's
// records every wait with the screen as it stood when the wait began (a
// notice shown for seconds is otherwise gone before the next key is asked
// for) and every poll with its timeout, and runs hooks before a poll and when
// the F10 trap is armed; the clock's runs a hook after the program sets it.
// Both pass everything on unchanged, so a run watched is the run unwatched.
//
// Header only, and free of the test framework, so that the fuzzers can run on
// it too.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "context/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"
#include "program/startup.h"

namespace qx {

class Scenario {
 public:
  explicit Scenario(std::string_view start = "1993-01-15 10:00:00",
                    std::string_view commandLine = "", bool setsMachineClock = false)
      : Scenario(start, commandLine, setsMachineClock, nullptr) {}
  // The same, with a file store of the test's own in place of the headless one.
  Scenario(std::string_view start, FileStore& files) : Scenario(start, "", false, &files) {}
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Keys in the one notation of the tests (platform/headless/key_script.h):
  // text as it stands, a key in angle brackets, "07-04-94<Enter>".
  Scenario& keys(std::string_view script) {
    hp.keyboard.keys(script);
    return *this;
  }
  // Typed at this many simulated seconds after the start.
  Scenario& keysAt(double seconds, std::string_view script) {
    hp.keyboard.keysAt(seconds, script);
    return *this;
  }
  // Typed as the next timed wait begins (during a notice or a tune).
  Scenario& keysDuringWait(std::string_view script) {
    hp.keyboard.keysDuringWait(script);
    return *this;
  }

  // Start-up and the main cycle until the quit command or until the script
  // runs out; true when the program ended by itself.
  bool run() { return run(commandLine); }
  bool run(std::string_view cmd) {
    return runPart([&](App& a) { exitStatus_ = startUp(a, cmd); });
  }
  // One part of the program alone (a command, a field) on the same devices;
  // true when it returned before the script ran out.
  bool runPart(const std::function<void(App&)>& part) {
    try {
      part(app);
      return true;
    } catch (const ScenarioEnded&) {
      return false;
    }
  }
  // The status start-up returned, or -1 when the script ran out first.
  int exitStatus() const { return exitStatus_; }

  std::string row(int r) const { return rowText(hp.console, r); }
  std::string text(int r, int c, int len) const { return textAt(hp.console, r, c, len); }
  const Cell& cell(int r, int c) const { return hp.console.at(r, c); }
  std::string screen() const { return dumpScreen(hp.console); }
  std::vector<std::pair<double, double>> tones(std::size_t from = 0) const {
    return hp.speaker.tones(from);
  }

  struct Wait {
    double seconds;    // the length of the wait
    double startedAt;  // simulated seconds since the platform started
    Console screen;    // as it stood when the wait began
  };
  // The first wait whose screen shows `shown` at (row, column), or null.
  const Wait* waitShowing(int row, int column, std::string_view shown) const {
    for (const Wait& w : waits) {
      if (textAt(w.screen, row, column, static_cast<int>(shown.size())) == shown) return &w;
    }
    return nullptr;
  }

  // What the watchers saw, and their hooks.
  std::vector<Wait> waits;
  std::vector<double> pollTimeouts;
  long polls = 0;
  std::function<void()> beforePoll;  // when a poll is asked for, before it waits
  std::function<void()> onArm;       // when the F10 trap is armed (the saver starts)
  std::function<void()> onClockSet;  // after the program set the clock's date or time

 private:
  class WatchedKeyboard : public Keyboard {
   public:
    explicit WatchedKeyboard(Scenario& s) : s_(s) {}
    Key poll(double waitSeconds) override {
      ++s_.polls;
      if (s_.beforePoll) s_.beforePoll();
      s_.pollTimeouts.push_back(waitSeconds);
      return s_.hp.keyboard.poll(waitSeconds);
    }
    bool wait(double seconds) override {
      s_.waits.push_back({seconds, s_.hp.time.elapsed(), s_.hp.console});
      return s_.hp.keyboard.wait(seconds);
    }
    int readChar() override { return s_.hp.keyboard.readChar(); }
    void discardPending() override { s_.hp.keyboard.discardPending(); }
    void armF10Trap(bool escapeToo) override {
      if (s_.onArm) s_.onArm();
      s_.hp.keyboard.armF10Trap(escapeToo);
    }
    void disarmF10Trap() override { s_.hp.keyboard.disarmF10Trap(); }
    bool f10TrapFired() override { return s_.hp.keyboard.f10TrapFired(); }

   private:
    Scenario& s_;
  };

  class WatchedClock : public Clock {
   public:
    explicit WatchedClock(Scenario& s) : s_(s) {}
    std::string date() override { return s_.hp.platform.clock.date(); }
    std::string time() override { return s_.hp.platform.clock.time(); }
    bool setDate(std::string_view text) override { return set(s_.hp.platform.clock.setDate(text)); }
    bool setTime(std::string_view text) override { return set(s_.hp.platform.clock.setTime(text)); }
    long ticks() override { return s_.hp.platform.clock.ticks(); }
    double secondsOfDay() override { return s_.hp.platform.clock.secondsOfDay(); }
    void keepOwnTime() override { s_.hp.platform.clock.keepOwnTime(); }

   private:
    bool set(bool done) const {
      if (s_.onClockSet) s_.onClockSet();
      return done;
    }
    Scenario& s_;
  };

  Scenario(std::string_view start, std::string_view cmd, bool setsMachineClock, FileStore* files)
      : hp(start, setsMachineClock),
        keyboard_(*this),
        clock_(*this),
        app(Platform{hp.console, keyboard_, clock_, hp.speaker, hp.music,
                     files ? *files : static_cast<FileStore&>(hp.files), hp.shell}),
        commandLine(cmd) {}

  int exitStatus_ = -1;

 public:
  // Declared in the order they are made: the devices, their watchers, the
  // program on them.
  HeadlessPlatform hp;

 private:
  WatchedKeyboard keyboard_;
  WatchedClock clock_;

 public:
  App app;
  std::string commandLine;
};

}  // namespace qx
