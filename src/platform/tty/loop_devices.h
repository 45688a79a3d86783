// The devices the terminal's event loop runs on, as it sees them: the screen
// it presents and the terminal input it sleeps on. The real ones are the
// terminal screen and TerminalInput; tests give it fakes, with a clock of
// their own, so that every wake-up it plans is checked without real time.
#pragma once

#include <string>

#include "platform/os/terminal_signals.h"

namespace qx {

// The screen the loop shows whenever the program waits.
class PresentedScreen {
 public:
  virtual ~PresentedScreen() = default;

  // Draws what changed since the last call; cheap when nothing did.
  virtual void present() = 0;
  // Seconds until the picture changes by itself (a soft blink's next phase);
  // negative when it never does.
  virtual double secondsToNextChange() = 0;
  // The terminal's size may have changed.
  virtual void resized() = 0;
  // Leaves full-screen mode with the terminal in the modes it had before.
  virtual void suspend() = 0;
  // Takes the terminal again and repaints all of it on the next present.
  virtual void resume() = 0;
  // The process was stopped and continued by someone else: the terminal's
  // modes and picture may be anything now.
  virtual void continued() = 0;
};

// The terminal's input and the signals that wake the loop.
class LoopInput {
 public:
  enum class Read { bytes, nothing, closed };

  virtual ~LoopInput() = default;

  // Sleeps until the terminal has input (only when watchInput), a signal
  // came, or timeoutMs passed (-1: no limit). True when the terminal has
  // input, or its end, to read.
  virtual bool wait(bool watchInput, int timeoutMs) = 0;
  // Reads what the terminal has into `bytes`: bytes, nothing after all (an
  // interrupted read), or closed once the terminal has gone.
  virtual Read read(std::string& bytes) = 0;
  // The signals since the last call.
  virtual SignalEvents takeSignals() = 0;
  // Stops the whole process as a stop from the terminal would; returns when
  // it is continued.
  virtual void stopSelf() = 0;
};

}  // namespace qx
