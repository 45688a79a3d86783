// The keyboard as the calendar reads it. Every key read and every wait goes
// through here, so that the headless keyboard can run a scenario without real
// time passing.
#pragma once

#include "platform/key.h"

namespace qx {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // The next pending key, or no key. Waits at most waitSeconds for one to
  // arrive; 0 does not wait. The screen is shown while it waits.
  virtual Key poll(double waitSeconds = 0.0) = 0;

  // Waits for one key without echo and returns its character. An extended key
  // arrives as the code 0 alone; its scan code is dropped.
  virtual int readChar() = 0;

  // Drops every key typed so far and not yet read.
  virtual void discardPending() = 0;

  // Waits n seconds (n x 18.2065 clock ticks), showing the screen meanwhile;
  // keys typed meanwhile stay queued. Ends after its duration also across
  // midnight. Returns false when the F10 trap ended it early.
  virtual bool wait(double seconds) = 0;

  // While the trap is armed, F10 is not queued as a key: it fires the trap,
  // which ends a timed wait at once (wait returns false) and stays
  // fired until the trap is armed again. With escapeToo Esc does the same.
  // The screen saver is its one user.
  virtual void armF10Trap(bool escapeToo) = 0;
  virtual void disarmF10Trap() = 0;
  virtual bool f10TrapFired() = 0;
};

}  // namespace qx
