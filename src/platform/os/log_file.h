// A log the program appends lines to: the sound log and the key log. It may
// be a pipe or a FIFO whose reader is slow, stopped or not there at all, and
// it never holds the calendar up. It is opened without blocking, so a FIFO
// that nobody reads is refused at once instead of stopping the program
// before it starts, and written without blocking: a line the pipe cannot
// take whole is dropped and counted. When the log is closed, a last line
// says how many were dropped, if the pipe takes it then.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qx {

class LogFile {
 public:
  // Opens the path for appending (created 0666 less the umask when missing).
  // Null, with the reason in `error`, when it cannot be written at all.
  static std::unique_ptr<LogFile> open(const std::string& path, std::string& error);
  // Takes over a descriptor opened for writing; it is made non-blocking.
  explicit LogFile(int fd);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line, its newline included.
  void write(std::string_view line);
  std::size_t dropped() const { return dropped_; }

 private:
  bool writeWhole(std::string_view bytes) const;

  int fd_;
  std::size_t dropped_ = 0;
};

// The log's last line when `count` lines were dropped.
std::string droppedLinesNote(std::size_t count);

}  // namespace qx
