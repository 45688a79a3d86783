// The terminal's event loop: every wait and key read of the program runs
// here. Each round it handles the signals that came, presents the screen,
// then sleeps once on the terminal and the signal pipe until a byte, a
// signal or the next thing due: the caller's deadline, the soft blink's next
// phase, or the end of the Esc delay while a sequence is cut off. So an idle
// calendar wakes only when it asked to or its picture changes by itself.
// Bytes go through the key decoder, and each key it makes is handed on.
//
// A window change, a stop and a continue are handled here. SIGTERM, SIGHUP,
// SIGINT, SIGQUIT and a terminal that went away make the next round throw
// TerminationRequested (once).
//
// The screen, the input and the clock are given to it, so the loop is tested
// with fakes of all three.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/key.h"
#include "platform/tty/key_decoder.h"
#include "platform/tty/loop_devices.h"

namespace qx {

class EventLoop {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Now = std::function<TimePoint()>;

  EventLoop(PresentedScreen& screen, LoopInput& input, Now now = std::chrono::steady_clock::now);

  // The terminal's own key strings, read before the built-in dialects; set
  // before the first read.
  void setKeyStrings(std::vector<KeyString> strings) { decoder_ = KeyDecoder(std::move(strings)); }
  // Is given each key as it is decoded.
  std::function<void(Key)> onKey;
  // Run around a stop of the whole program (Ctrl-Z from outside).
  std::function<void()> beforeStop, afterStop;

  // Rounds until `done` holds or the deadline passes (none: no limit); true
  // when `done` holds. `done` is asked each round once the signals are
  // handled. The first round always looks at the terminal, so a run whose
  // deadline has passed still sees what has been typed.
  bool run(const std::function<bool()>& done, std::optional<TimePoint> deadline);
  // Reads what the terminal has now, without sleeping, and hands on the keys.
  void drain();
  // The terminal has gone and the program has been told to end.
  bool ended() const { return !inputOpen_ && terminationThrown_; }
  TimePoint now() const { return now_(); }

 private:
  int timeoutFor(const std::optional<TimePoint>& deadline, TimePoint now);
  void readInput();
  void collectKeys();
  void handleSignals();

  PresentedScreen& screen_;
  LoopInput& input_;
  Now now_;
  bool inputOpen_ = true;
  KeyDecoder decoder_;
  std::string bytes_;
  TimePoint escDeadline_{};
  int terminationPending_ = -1;  // a signal number or 0 (closed); -1 none
  bool terminationThrown_ = false;
};

}  // namespace qx
