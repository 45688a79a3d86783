#include "platform/os/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qx {

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::string& error) {
  // O_NONBLOCK: opening a FIFO for writing waits for a reader otherwise,
  // and with none the program would hang before it takes the screen.
  int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    error = errno == ENXIO ? "it is a pipe that no process reads" : std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<LogFile>(fd);
}

LogFile::LogFile(int fd) : fd_(fd) {
  int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

LogFile::~LogFile() {
  if (dropped_ > 0) writeWhole(droppedLinesNote(dropped_));
  ::close(fd_);
}

void LogFile::write(std::string_view line) {
  if (!writeWhole(line)) ++dropped_;
}

// A line of up to PIPE_BUF bytes goes into a pipe whole or not at all, so a
// full pipe never gets half a line; a full disk may, and the line still
// counts as dropped.
bool LogFile::writeWhole(std::string_view bytes) const {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // a full pipe, a reader gone, a full disk
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string droppedLinesNote(std::size_t count) {
  return "qxcal: " + std::to_string(count) + (count == 1 ? " line" : " lines") +
         " dropped; the log could not take them in time\n";
}

}  // namespace qx
