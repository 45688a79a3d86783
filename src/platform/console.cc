/*
 * Keeps the cell buffer, the cursor and the current colours, and passes changes to an observer
 * when one is set. Text goes through write() to put(), which stores one cell at a time and moves
 * the cursor; print() is locate, setColors and write in a row, so its colours and cursor position
 * stay in force afterwards.
 */
#include "platform/console.h"

#include <algorithm>
#include <string>

namespace qx {

Console::Console() { clear(); }

void Console::setColors(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 7);
}

void Console::clear() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  for (auto& r : cells_) r.fill(blank);
  lastWritten_.fill(0);
  row_ = 1;
  column_ = 1;
  ++version_;
  if (observer_) observer_->cleared(fg_, bg_);
}

void Console::locate(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  ++version_;
}

void Console::put(std::uint8_t c) {
  // The wrap waits for the next byte: filling column 80 leaves the cursor at 81, and a lineBreak
  // then moves down one row, not two.
  if (column_ > kColumns) {
    if (row_ == kRows) return;  // past the last cell: dropped, never scrolled
    ++row_;
    column_ = 1;
  }
  cells_[row_ - 1][column_ - 1] =
      Cell{c, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  // The maximum keeps the rightmost column when a later write lands further left.
  lastWritten_[row_ - 1] = std::max(lastWritten_[row_ - 1], column_);
  if (observer_) observer_->cellWritten(row_, column_, cells_[row_ - 1][column_ - 1]);
  ++column_;
}

void Console::write(std::string_view cp437) {
  for (char c : cp437) put(static_cast<std::uint8_t>(c));
  // Counts once for the whole text, since put() leaves the version alone.
  ++version_;
}

void Console::writeNumber(long value) {
  // to_string already puts the minus sign where the blank would stand.
  std::string text = (value < 0 ? "" : " ") + std::to_string(value) + " ";
  write(text);
}

void Console::lineBreak() {
  if (row_ < kRows) ++row_;
  column_ = 1;
  ++version_;
}

void Console::showCursor(bool visible) {
  cursorVisible_ = visible;
  ++version_;
  if (observer_) observer_->cursorShown(visible);
}

void Console::print(int row, int column, int fg, int bg, std::string_view cp437) {
  locate(row, column);
  setColors(fg, bg);
  write(cp437);
}

const Cell& Console::at(int row, int column) const {
  return cells_[std::clamp(row, 1, kRows) - 1][std::clamp(column, 1, kColumns) - 1];
}

int Console::lastWrittenColumn(int row) const {
  return lastWritten_[std::clamp(row, 1, kRows) - 1];
}

}  // namespace qx
