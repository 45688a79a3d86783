#include "platform/tty/left_out_row.h"

#include <algorithm>
#include <tuple>

namespace qx {
namespace {

// Code page 437 codes that draw nothing: NUL, the blank and the
// non-breaking blank.
bool blankCode(std::uint8_t ch) { return ch == 0 || ch == ' ' || ch == 0xFF; }

// A cell shows nothing when it has no glyph or draws it in its background.
bool showsNothing(const Cell& c) { return blankCode(c.ch) || (c.fg & 15) == (c.bg & 7); }

// Shades, box lines and blocks: lines, not text.
bool lineCode(std::uint8_t ch) { return ch >= 0xB0 && ch <= 0xDF; }

bool sameRow(const Console& console, int a, int b) {
  for (int c = 1; c <= Console::kColumns; ++c) {
    if (!(console.at(a, c) == console.at(b, c))) return false;
  }
  return true;
}

// How much the loss of a row shows: smaller is better.
using Loss = std::tuple<int, int, int>;  // kind, text cells, visible cells

Loss lossOf(const Console& console, int row) {
  if ((row > 1 && sameRow(console, row, row - 1)) ||
      (row < Console::kRows && sameRow(console, row, row + 1))) {
    return {0, 0, 0};
  }
  int text = 0, visible = 0;
  bool oneBackground = true;
  for (int c = 1; c <= Console::kColumns; ++c) {
    const Cell& cell = console.at(row, c);
    oneBackground = oneBackground && (cell.bg & 7) == (console.at(row, 1).bg & 7);
    if (showsNothing(cell)) continue;
    ++visible;
    if (!lineCode(cell.ch)) ++text;
  }
  if (visible == 0 && oneBackground) return {1, 0, 0};
  return {2, text, visible};
}

}  // namespace

int rowToLeaveOut(const Console& console, int current) {
  int typedRow = console.cursorVisible() ? console.row() : 0;
  int best = 0;
  Loss bestLoss;
  for (int r = 1; r <= Console::kRows; ++r) {
    if (r == typedRow) continue;
    Loss loss = lossOf(console, r);
    if (best == 0 || loss < bestLoss || (loss == bestLoss && r == current)) {
      best = r;
      bestLoss = loss;
    }
  }
  return best;
}

}  // namespace qx
