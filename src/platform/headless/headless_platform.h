// In-memory doubles of the whole platform, for tests and fuzzing. Simulated
// time moves only when the program waits or asks for a key, so a scenario of
// hours runs in milliseconds and always the same way.
//
// Keys are scripted. A key given with keys() is typed when the program next
// asks for a key (a poll, a blocking read, or a wait while the F10 trap is
// armed): the user waits for the program. keysAt() types keys at a fixed
// simulated time, and keysDuringWait() at the start of the next timed wait,
// for keys typed while a notice or a tune holds the program. When the program
// asks for a key and the script is used up, the scenario ends: the keyboard
// throws ScenarioEnded, which Scenario catches (setIdleAllowance() lets the
// clock run on for a while first).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/run_trace.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"
#include "platform/platform.h"
#include "platform/program_clock.h"
#include "platform/shell_runner.h"
#include "platform/speaker.h"
#include "platform/tone_schedule.h"

namespace qx {

struct ScenarioEnded {};

class ManualTimeSource : public TimeSource {
 public:
  explicit ManualTimeSource(CivilMicros start) : now_(start) {}
  CivilMicros now() override { return now_; }
  bool set(CivilMicros t) override;
  // Seconds of simulated time since the source was made; unaffected by set().
  double elapsed() const { return static_cast<double>(elapsed_) / kMicrosPerSecond; }
  void advance(double seconds);

 private:
  CivilMicros now_;
  CivilMicros elapsed_ = 0;
};

class HeadlessKeyboard : public Keyboard {
 public:
  explicit HeadlessKeyboard(ManualTimeSource& time) : time_(time) {}

  // Scripting, in the one notation of key_script.h ("07-04<Enter>",
  // "<Ctrl-F5>"). All of keysAt()'s keys are typed at that moment.
  void keys(std::string_view script);
  void keysAt(double elapsedSeconds, std::string_view script);
  void keysDuringWait(std::string_view script);
  // Runs when the program next asks for a key, before the following key is
  // typed: a place to look at the screen in the middle of a scenario.
  void checkpoint(std::function<void()> check);
  void setIdleAllowance(double seconds) { idleAllowance_ = seconds; }
  bool scriptDone() const { return script_.empty() && pending_.empty(); }
  RunTrace* trace = nullptr;

  // Keyboard.
  Key poll(double waitSeconds = 0.0) override;
  int readChar() override;
  void discardPending() override;
  void armF10Trap(bool escapeToo) override;
  void disarmF10Trap() override;
  bool f10TrapFired() override;

  bool wait(double seconds) override;

 private:
  Key pollUntraced(double waitSeconds);
  int readCharUntraced();
  bool waitUntraced(double seconds);

  struct Step {
    enum class When { onRequest, atTime, duringWait } when;
    Key key;
    double time = 0;
    std::function<void()> check;
  };

  // Moves the keys due by now into the pending buffer; with onRequest the
  // program is asking for a key, so a key waiting for that is typed too.
  void typeDueKeys(bool onRequest, bool inWait);
  void typeKey(Key key);
  void noteScriptEnd();
  void endIfIdleTooLong();
  void advance(double seconds) { time_.advance(seconds); }
  void press(Key key);
  void pressAt(double elapsedSeconds, Key key);
  void pressDuringWait(Key key);

  ManualTimeSource& time_;
  std::deque<Step> script_;
  std::deque<Key> pending_;
  bool trapArmed_ = false;
  bool trapFired_ = false;
  bool trapTakesEsc_ = false;
  double idleAllowance_ = 0;
  double scriptEndedAt_ = -1;
};

struct SoundEvent {
  enum class Kind { tone, note, rest } kind;
  double queuedAt;  // simulated seconds since the platform started
  double startsAt;
  double hz;
  double ticks;           // tones
  double soundSeconds;    // notes
  double silenceSeconds;  // notes and rests
  double length() const;
};

class HeadlessSpeaker : public Speaker {
 public:
  explicit HeadlessSpeaker(ManualTimeSource& time) : time_(time) {}

  void tone(double hz, double ticks) override;
  void note(double hz, double soundSeconds, double silenceSeconds) override;
  void rest(double seconds) override;
  double queuedSeconds() override { return schedule_.remaining(time_.elapsed()); }

  const std::vector<SoundEvent>& events() const { return events_; }
  // Just the tones, as (hz, ticks) pairs, from event index `from` on.
  std::vector<std::pair<double, double>> tones(std::size_t from = 0) const;
  void clear() { events_.clear(); }
  RunTrace* trace = nullptr;

 private:
  void record(SoundEvent e);

  ManualTimeSource& time_;
  ToneSchedule schedule_;
  std::vector<SoundEvent> events_;
};

// Emulates the one-drive command interpreter: "CD\", "CD \path" and "X:" act
// on the location it reports; everything run is recorded.
class HeadlessShellRunner : public ShellRunner {
 public:
  bool run(std::string_view commandLine) override;
  bool runInteractive() override;
  std::string currentLocation() override { return location; }

  std::string location = "C:\\WORK";
  bool startFails = false;
  std::vector<std::string> ran;  // "<interactive>" for the interactive runs
  // What the user does at the prompt, e.g. change the location.
  std::function<void(HeadlessShellRunner&)> atPrompt;
  RunTrace* trace = nullptr;
};

// The program's clock as the headless platform hands it out: the program
// clock itself, each read and set written to the run's trace.
class TracedClock : public Clock {
 public:
  TracedClock(Clock& clock, RunTrace& trace) : clock_(clock), trace_(trace) {}
  std::string date() override;
  std::string time() override;
  bool setDate(std::string_view text) override;
  bool setTime(std::string_view text) override;
  long ticks() override;
  double secondsOfDay() override;
  void keepOwnTime() override;

 private:
  Clock& clock_;
  RunTrace& trace_;
};

class HeadlessPlatform {
 public:
  // start: "YYYY-MM-DD HH:MM:SS", the moment the clock starts at.
  explicit HeadlessPlatform(std::string_view start = "1993-01-15 10:00:00",
                            bool setsMachineClock = false);
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  ManualTimeSource time;
  RunTrace trace;
  ProgramClock clock;
  TracedClock tracedClock;
  HeadlessKeyboard keyboard;
  HeadlessSpeaker speaker;
  MusicPlayer music;
  MemoryFileStore files;
  HeadlessShellRunner shell;
  Console console;
  Platform platform;
};

}  // namespace qx
