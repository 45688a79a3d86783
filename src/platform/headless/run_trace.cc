/*
 * Console events and free-form lines become labelled, timed text here. Cells gather in a RunTrace
 * until another event, a break in the run or the destructor sends them through emit. Finished
 * lines of the whole process meet in one buffer, written out when it reaches kFlushBytes and again
 * at exit. A label source counts only for a RunTrace made after it is set, since the constructor
 * asks it once.
 */
#include "platform/headless/run_trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qx {
namespace {

std::string (*labelSource)() = nullptr;

// The lines of this process, written out whole, under a lock, so the
// processes of a parallel test run may share one file without cutting each
// other's lines.
class TraceFile {
 public:
  // Made on first use, which the RunTrace constructor forces, so it outlives even a static
  // RunTrace whose destructor still has cells to append.
  static TraceFile& instance() {
    static TraceFile file;
    return file;
  }
  bool open() const { return !path_.empty(); }
  void append(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kFlushBytes) flush();
  }
  ~TraceFile() { flush(); }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

 private:
  static constexpr std::size_t kFlushBytes = 1 << 20;

  TraceFile() {
    const char* path = std::getenv("QXCAL_TRACE");
    if (path != nullptr) path_ = path;
  }
  void flush() {
    if (buffer_.empty() || path_.empty()) return;
    // O_APPEND sends each write to the file's current end, whichever process wrote last; the lock
    // keeps the several writes of one flush together.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    ::flock(fd, LOCK_EX);
    std::string_view rest = buffer_;
    while (!rest.empty()) {
      // write may take fewer bytes than it was given, so the loop goes on with the rest.
      ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    buffer_.clear();
  }

  std::string path_;
  std::string buffer_;
};

}  // namespace

RunTrace::RunTrace(std::function<double()> elapsed)
    : elapsed_(std::move(elapsed)), on_(TraceFile::instance().open()) {
  if (on_) label_ = labelSource != nullptr ? labelSource() : "-";
}

void RunTrace::setLabelSource(std::string (*label)()) { labelSource = label; }

RunTrace::~RunTrace() { flushCells(); }

void RunTrace::line(std::string_view what) {
  if (!on_) return;
  // The waiting cells were written before this event, so they go out first to keep the trace in
  // order.
  flushCells();
  emit(what, elapsed_());
}

void RunTrace::flushCells() {
  if (cells_.empty()) return;
  // The first column is worked out, not stored: three cells at columns 5 to 7 leave nextColumn_ at
  // 8, and 8 - 3 = 5. This needs cells_ to hold one raw byte a cell, so escaping waits until here.
  std::string text = "cells " + std::to_string(cellsRow_) + " " +
                     std::to_string(nextColumn_ - static_cast<int>(cells_.size())) + " " +
                     std::to_string(cellsFg_) + " " + std::to_string(cellsBg_) + " " +
                     escaped(cells_);
  cells_.clear();
  emit(text, cellsTime_);
}

void RunTrace::emit(std::string_view what, double at) {
  char time[32];
  std::snprintf(time, sizeof time, " %.6f ", at);
  std::string text = label_;
  text += time;
  text += what;
  text += '\n';
  TraceFile::instance().append(text);
}

void RunTrace::cellWritten(int row, int column, const Cell& cell) {
  if (!cells_.empty() &&
      (row != cellsRow_ || column != nextColumn_ || cell.fg != cellsFg_ || cell.bg != cellsBg_)) {
    flushCells();
  }
  if (cells_.empty()) {
    cellsTime_ = elapsed_();
    cellsRow_ = row;
    cellsFg_ = cell.fg;
    cellsBg_ = cell.bg;
  }
  cells_ += static_cast<char>(cell.ch);
  nextColumn_ = column + 1;
}

void RunTrace::cleared(int fg, int bg) {
  line("clear " + std::to_string(fg) + " " + std::to_string(bg));
}

void RunTrace::cursorShown(bool visible) { line(visible ? "cursor on" : "cursor off"); }

std::string RunTrace::escaped(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto u = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5c, so that one in the output can only begin an escape.
    if (u >= 0x20 && u < 0x7f && u != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace qx
