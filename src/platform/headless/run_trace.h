// A trace of a headless run, one line for each thing the program does to its
// machine: every cell written and every clear, each wait and key read, each
// tone, each clock read or set, each shell run, each settings file written or
// re-moded. It is on when QXCAL_TRACE names a file, and appends there; each
// line starts with the label of the run (the test that made the platform) and
// the simulated time. Cells written one after the other along a row in one
// colour pair share a line ("cells ROW COLUMN FG BG TEXT"). Two builds of the program that trace
// the same lines for the same runs behave the same; diffing the files shows where they part.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace qx {

class RunTrace : public ConsoleObserver {
 public:
  // elapsed: the simulated seconds since the platform started.
  explicit RunTrace(std::function<double()> elapsed);
  ~RunTrace() override;
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  bool on() const { return on_; }
  // One line of the trace; nothing when the trace is off.
  void line(std::string_view what);

  void cellWritten(int row, int column, const Cell& cell) override;
  void cleared(int fg, int bg) override;
  void cursorShown(bool visible) override;

  // What labels the runs made from now on, e.g. the running test's name; the
  // test kit sets it.
  static void setLabelSource(std::string (*label)());
  // Bytes as text a line can hold: printable ASCII as it is, the rest \xNN.
  static std::string escaped(std::string_view bytes);

 private:
  void emit(std::string_view what, double at);
  void flushCells();

  std::function<double()> elapsed_;
  // The run of cells not yet written out.
  std::string cells_;
  int cellsRow_ = 0, nextColumn_ = 0, cellsFg_ = 0, cellsBg_ = 0;
  double cellsTime_ = 0;  // when the run's first cell was written
  std::string label_;
  bool on_;
};

}  // namespace qx
