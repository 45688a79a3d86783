#include "platform/tty/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/terminal_signals.h"

namespace qx {
namespace {

// While the program is ending, how many of these waits a terminal that
// takes nothing gets, in all: about a second, as the crash handler gives.
constexpr int kWaitSliceMs = 200;
int endingSlicesLeft = 5;

// The terminal's reader is behind: wait for room, as a blocking write would.
// The wait is cut into slices, as a termination signal may come to another
// thread or just before the wait and interrupt nothing: once the program is
// asked to end, a terminal that has taken nothing for about a second gets no
// more, so that a stopped terminal cannot hold the program up; what is
// written after that is given up at once.
bool waitForRoom(int fd) {
  for (;;) {
    bool ending = terminal_signals::terminationRequested();
    if (ending && endingSlicesLeft <= 0) return false;
    pollfd p{fd, POLLOUT, 0};
    int ready = poll(&p, 1, kWaitSliceMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (ending) --endingSlicesLeft;
  }
}

}  // namespace

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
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
