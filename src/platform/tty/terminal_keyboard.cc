/*
 * Turns the keys the event loop delivers into queued reads and timed waits. The loop hands each
 * key to take(), which refuses it, fires the trap or queues it. Reads and waits run the loop until
 * their condition holds or their time is up.
 */
#include "platform/tty/terminal_keyboard.h"

#include <algorithm>

namespace qx {

TerminalKeyboard::TerminalKeyboard(EventLoop& loop) : loop_(loop) {
  loop_.onKey = [this](Key k) { take(k); };
}

EventLoop::TimePoint TerminalKeyboard::after(double seconds) const {
  // A negative wait counts as zero; 0.5 gives a deadline 500000 microseconds ahead.
  return loop_.now() +
         std::chrono::microseconds(static_cast<long long>(std::max(0.0, seconds) * 1e6));
}

Key TerminalKeyboard::poll(double waitSeconds) {
  if (!loop_.run([this] { return keyReady(); }, after(waitSeconds))) return Key{};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

int TerminalKeyboard::readChar() {
  loop_.run([this] { return keyReady(); }, std::nullopt);
  Key k = keys_.front();
  keys_.pop_front();
  return k.isExtended() ? 0 : k.code;
}

void TerminalKeyboard::discardPending() {
  loop_.drain();
  keys_.clear();
}

void TerminalKeyboard::armF10Trap(bool escapeToo) {
  trapArmed_ = true;
  trapFired_ = false;
  trapTakesEsc_ = escapeToo;
}

bool TerminalKeyboard::wait(double seconds) {
  if (trapArmed_ && trapFired_) return false;
  loop_.run([this] { return trapFired(); }, after(seconds));
  return !(trapArmed_ && trapFired_);
}

void TerminalKeyboard::take(Key k) {
  if (keyLog_) keyLog_->write(keyName(k) + "\n");
  // Tested before the trap, so an F10 refused here leaves an armed trap unfired.
  if (shut_ && shut_()) {
    if (k.isCharacter(ch::kEsc)) throw QuitRequested{};
    if (refuse_) refuse_();
    return;
  }
  if (trapArmed_ && (k.isExtended(scan::kF10) || (trapTakesEsc_ && k.isCharacter(ch::kEsc)))) {
    trapFired_ = true;
  } else {
    keys_.push_back(k);
  }
}

void TerminalKeyboard::leadToEnd() {
  // Only an empty queue gets the Esc: earlier keys are read first, and repeated rounds add no
  // second one.
  if (loop_.ended() && keys_.empty()) keys_.push_back(Key::character(ch::kEsc));
}

bool TerminalKeyboard::keyReady() {
  leadToEnd();
  return !keys_.empty();
}

bool TerminalKeyboard::trapFired() {
  leadToEnd();
  return trapArmed_ && trapFired_;
}

}  // namespace qx
