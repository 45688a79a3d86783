#include "platform/tty/screen_painter.h"

#include <algorithm>
#include <cstring>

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
  int softBlinking = 0;
  for (int r = 0; r < Console::kRows; ++r) {
    const Cell* cells = &console.at(r + 1, 1);  // the row's 80 cells, in order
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
    writer_.moveTo(top_ + console.row() - 1,
                   left_ + std::min(console.column(), Console::kColumns) - 1);
  }
  if (cursorShown_ != wantCursor) {
    writer_.raw(param(wantCursor ? caps_.cnorm : caps_.civis));
    cursorShown_ = wantCursor;
  }
  return writer_.take();
}

std::string ScreenPainter::notice(const std::string& text) {
  writer_.clear();
  int row = rows_ / 2, column = std::max(0, (columns_ - static_cast<int>(text.size())) / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    Look l;
    l.glyph = static_cast<unsigned char>(text[i]);
    writer_.put(row, column + static_cast<int>(i), l);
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

}  // namespace qx
