#include "platform/tty/screen_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/tty/left_out_row.h"

namespace qx {
namespace {

// Never equal to a cell the console holds: marks a cell as to be painted.
constexpr Cell kUnpainted{0, 0xFF, 0xFF};

// Cells are three bytes; compared as such, whole rows at a time.
static_assert(sizeof(Cell) == 3, "a cell has no padding to compare");
bool same(const Cell* a, const Cell* b, int n) { return std::memcmp(a, b, sizeof(Cell) * n) == 0; }

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

void ScreenPainter::place(int rows, int columns, int top, int left) {
  rows_ = rows;
  columns_ = columns;
  top_ = top;
  left_ = left;
  writer_.setSize(rows, columns);
  leftOut_ = 0;
  repaint_ = true;
}

void ScreenPainter::forget() {
  writer_.forget();
  cursorShown_.reset();
  repaint_ = true;
}

std::string ScreenPainter::paint(const Console& console, bool blinkOn) {
  if (repaint_) {
    writer_.clear();
    for (auto& row : shown_) row.fill(kUnpainted);
    repaint_ = false;
  }
  // A change of phase can touch any row; otherwise a row as shown is skipped
  // whole, which is all an idle clock's second costs for the other 24.
  bool phaseChanged = presentation_.softBlink && blinkOn != shownBlinkOn_;
  // One row short, the screen goes without the row whose loss shows least;
  // the rows below it stand one higher. shown_ keeps what each row of the
  // terminal shows, so when another row is left out only the cells that now
  // show something else are written.
  int shownRows = Console::kRows;
  if (rows_ == Console::kRows - 1) {
    leftOut_ = rowToLeaveOut(console, leftOut_);
    shownRows = Console::kRows - 1;
  }
  int softBlinking = 0;
  for (int r = 0; r < shownRows; ++r) {
    int source = leftOut_ != 0 && r + 1 >= leftOut_ ? r + 2 : r + 1;  // the console's row
    const Cell* cells = &console.at(source, 1);                       // its 80 cells, in order
    if (!phaseChanged && same(cells, shown_[r].data(), Console::kColumns)) {
      if (presentation_.softBlink) {
        softBlinking += static_cast<int>(std::count_if(cells, cells + Console::kColumns,
                                                       [](const Cell& c) { return c.fg >= 16; }));
      }
      continue;
    }
    for (int c = 0; c < Console::kColumns; ++c) {
      const Cell& cell = cells[c];
      bool softBlink = presentation_.softBlink && cell.fg >= 16;
      if (softBlink) ++softBlinking;
      if (same(&cell, &shown_[r][c], 1) && !(softBlink && phaseChanged)) continue;
      int row = top_ + r, column = left_ + c;
      // A few cells already right, in the attributes in force, are cheaper to
      // write again than a move over them (the colon between the minutes and
      // the seconds of the clock). Those before this one are in this paint's
      // phase already.
      if (int from = writer_.column() - left_; writer_.row() == row && from >= 0 && from < c) {
        std::size_t bytes = 0;
        bool same = true;
        for (int k = from; k < c && same; ++k) {
          Look shown = lookOf(shown_[r][k], presentation_, blinkOn);
          same = shown_[r][k] != kUnpainted && writer_.attributesAre(shown);
          bytes += utf8Length(shown.glyph);
        }
        if (same && bytes <= writer_.moveCost(row, column)) {
          for (int k = from; k < c; ++k) {
            writer_.put(row, left_ + k, lookOf(shown_[r][k], presentation_, blinkOn));
          }
        }
      }
      writer_.put(row, column, lookOf(cell, presentation_, blinkOn));
      shown_[r][c] = cell;
    }
  }
  shownBlinkOn_ = blinkOn;
  softBlinking_ = softBlinking;
  bool wantCursor = console.cursorVisible();
  if (wantCursor) {
    // The row left out is never the cursor's while it is shown.
    int row = console.row() - (leftOut_ != 0 && console.row() > leftOut_ ? 1 : 0);
    writer_.moveTo(top_ + row - 1, left_ + std::min(console.column(), Console::kColumns) - 1);
  }
  if (cursorShown_ != wantCursor) {
    writer_.raw(param(wantCursor ? caps_.cnorm : caps_.civis));
    cursorShown_ = wantCursor;
  }
  return writer_.take();
}

std::string ScreenPainter::notice(const std::vector<std::string>& lines) {
  writer_.clear();
  int count = static_cast<int>(lines.size());
  int top = std::max(0, rows_ / 2 - count / 2);
  for (int n = 0; n < count && top + n < rows_; ++n) {
    const std::string& text = lines[static_cast<std::size_t>(n)];
    int column = std::max(0, (columns_ - static_cast<int>(text.size())) / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
      Look l;
      l.glyph = static_cast<unsigned char>(text[i]);
      writer_.put(top + n, column + static_cast<int>(i), l);
    }
  }
  if (cursorShown_ != false) writer_.raw(param(caps_.civis));
  cursorShown_ = false;
  repaint_ = true;
  return writer_.take();
}

std::string ScreenPainter::leave() {
  // The cursor to the bottom line, cleared, as the shell's next prompt wants
  // it where there is no alternate screen to leave.
  writer_.resetAttributes();
  writer_.moveTo(rows_ - 1, 0);
  writer_.raw(param(caps_.el) + param(caps_.cnorm));
  cursorShown_ = true;
  return writer_.take();
}

std::vector<std::string> sizeNotice(int rows, int columns) {
  std::string need = std::to_string(Console::kColumns) + " x " + std::to_string(Console::kRows);
  std::string have = std::to_string(columns) + " x " + std::to_string(rows);
  auto fits = [&](const std::string& line) { return static_cast<int>(line.size()) <= columns; };
  std::string first = "The calendar needs " + need + "; this terminal is " + have + ".";
  if (!fits(first)) first = "Needs " + need + ", is " + have;
  if (!fits(first)) first = need;
  if (!fits(first)) first.resize(static_cast<std::size_t>(std::max(columns, 0)));
  // Most terminals open at 80 x 24 unless told otherwise; these are the
  // options of the ones that do (VTE's serves GNOME Terminal, xfce4-terminal
  // and the others built on it).
  std::vector<std::string> full = {
      first,
      "",
      "Make the window larger, or start the terminal at " + need + ":",
      "xterm -geometry 80x25, gnome-terminal --geometry=80x25, st -g 80x25",
      "",
      "At 80 x 24 it runs too, with one blank or repeated row left out.",
  };
  std::vector<std::string> brief = {first, "Make the window 80 x 25 (or 80 x 24)."};
  for (const auto& lines : {full, brief}) {
    if (static_cast<int>(lines.size()) <= rows && std::all_of(lines.begin(), lines.end(), fits)) {
      return lines;
    }
  }
  return {first};
}

}  // namespace qx
