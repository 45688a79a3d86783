#include "platform/tty/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/terminal_signals.h"

namespace qx {
namespace {

// While the program is ending, how many waits of a tick a terminal that
// takes nothing gets, in all: about a second, as the crash handler gives.
int endingTicksLeft = 1000 / terminal_signals::kEndingTickMs;
bool unsentDropped = false;

// A wait of a tick with nothing taken.
void waited() {
  if (terminal_signals::terminationRequested() && endingTicksLeft > 0) --endingTicksLeft;
}

// Once the program is asked to end, a terminal that has taken nothing for
// about a second gets no more waits, so that a stalled terminal cannot hold
// the program up. What it still holds unsent of the picture is dropped then,
// once: the restore written after it finds room, and is what the terminal
// shows once it reads again. A write after that goes out while the terminal
// has room for it, and is given up at its first wait.
bool givenUp(int fd) {
  if (!terminal_signals::terminationRequested() || endingTicksLeft > 0) return false;
  if (!unsentDropped) {
    unsentDropped = true;
    tcflush(fd, TCOFLUSH);
  }
  return true;
}

// The terminal's reader is behind: wait for room, as a blocking write would.
// The wait is cut into ticks, as a termination signal may come to another
// thread or just before the wait and interrupt nothing.
bool waitForRoom(int fd) {
  for (;;) {
    if (givenUp(fd)) return false;
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, terminal_signals::kEndingTickMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    waited();
  }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = terminal_signals::endableWrite(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      // A blocking terminal that took nothing until the ending's tick.
      if (!terminal_signals::terminationRequested()) continue;
      waited();
      if (givenUp(fd)) return false;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A hang-up or an error shows in the next write.
      if (!waitForRoom(fd)) return false;
      continue;
    }
    return false;
  }
  return true;
}

int fileFlags(int fd) { return fcntl(fd, F_GETFL); }

void restoreFileFlags(int fd, int flags) {
  if (flags >= 0 && fcntl(fd, F_GETFL) != flags) fcntl(fd, F_SETFL, flags);
}

}  // namespace qx
