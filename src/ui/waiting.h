// Waiting while something on the screen keeps running. Every wait polls the
// keyboard for no longer than nothing can change: the screens with a running
// clock sleep until its text turns, and wake a hair after that moment so that
// the clock has turned when they read it.
#pragma once

#include "platform/clock.h"
#include "platform/key.h"
#include "platform/keyboard.h"

namespace qx {

// How long after a moment falls due a wait wakes, so that it has when we look.
inline constexpr double kWakeMargin = 0.002;

// Waits for a key, any key, while a clock on the screen runs: after every
// wake, the key's included, `showTime` draws the clock's time again. The key
// that ended the wait is returned; it is the caller's to drop, never a command.
template <typename ShowTime>
Key waitForAnyKey(Keyboard& keyboard, Clock& clock, ShowTime showTime) {
  for (;;) {
    Key key = keyboard.poll(clock.untilTimeTextTurns() + kWakeMargin);
    showTime();
    if (!key.isNone()) return key;
  }
}

}  // namespace qx
