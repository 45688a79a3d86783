#include "platform/tty/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace qx {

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
      // The terminal's reader is behind: wait for room, as a blocking write
      // would. A hang-up or an error shows in the next write.
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, -1) < 0 && errno != EINTR) return false;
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
