/*
 * Waits for terminal input or a signal with poll(), then reads at most 256 bytes a call.
 */
#include "platform/tty/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qx {

bool TerminalInput::wait(bool watchInput, int timeoutMs) {
  pollfd fds[2] = {{watchInput ? fd_ : -1, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
  int ready = ::poll(fds, 2, timeoutMs);
  // poll() zeroes revents for a negative descriptor, so unwatched input gives false, as does a
  // signal alone; a hang-up gives true, so that read() meets it.
  return ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

LoopInput::Read TerminalInput::read(std::string& bytes) {
  char buf[256];
  ssize_t n = ::read(fd_, buf, sizeof buf);
  if (n > 0) {
    bytes.assign(buf, static_cast<std::size_t>(n));
    return Read::bytes;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Read::nothing;
  // End of input or an error: the terminal has gone (a hang-up).
  return Read::closed;
}

SignalEvents TerminalInput::takeSignals() { return terminal_signals::take(); }

void TerminalInput::stopSelf() { terminal_signals::stopSelf(); }

}  // namespace qx
