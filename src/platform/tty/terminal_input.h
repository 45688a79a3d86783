// The terminal's input as the event loop reads it: one poll() on the
// terminal and the signal pipe, so that a byte, a signal or the deadline ends
// a sleep, whichever comes first.
#pragma once

#include "platform/tty/loop_devices.h"

namespace qx {

class TerminalInput : public LoopInput {
 public:
  // fd: the terminal (or a pipe, in tests); its signals are the process's.
  explicit TerminalInput(int fd) : fd_(fd) {}

  bool wait(bool watchInput, int timeoutMs) override;
  Read read(std::string& bytes) override;
  SignalEvents takeSignals() override;
  void stopSelf() override;

 private:
  int fd_;
};

}  // namespace qx
