// A terminal that reads the bytes the screen painter sends the way xterm
// reads them, for tests that paint through it and compare what it shows with
// the console's cells. It knows the escapes of the descriptions the calendar
// meets (xterm, the Linux console, tmux, st): the cursor motions, the
// attributes and colours, erasing (in the current background where the
// description has bce, else in the default one), the repeat of the last
// character, the line wrap and the cursor's visibility. Anything else, and
// everything the painter must never do (a write that would wrap or scroll, a
// repeat that does not follow its character at once, an erase in reverse
// video), is a fault: the first one is kept and shown by fault().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/tty/cell_style.h"

namespace qx {

class ModelTerminal {
 public:
  // What a cell shows: its glyph and the attributes it was written or
  // erased in (Look's numbering of colours, -1 the default one).
  using Shown = Look;

  ModelTerminal(int rows, int columns, bool backColorErase);

  void feed(std::string_view input);

  // Row and column from 0.
  const Shown& at(int row, int column) const {
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool cursorShown() const { return cursorShown_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  // The first fault, empty while there is none.
  const std::string& fault() const { return fault_; }

 private:
  void print(char32_t glyph);
  void control(char c);
  void escape(std::string_view params, char final, bool privateMode);
  void attributes(std::string_view params);
  void erase(int row, int from, int to);  // columns from..to-1
  void fail(const std::string& what);

  int rows_, columns_;
  bool bce_;
  std::vector<Shown> cells_;
  int row_ = 0, column_ = 0;
  bool wrapPending_ = false;  // the last column written, the cursor waiting there
  bool autowrap_ = true;
  bool cursorShown_ = true;
  Look attrs_;                // the attributes in force, glyph unused
  char32_t last_ = 0;         // the last character printed
  bool justPrinted_ = false;  // nothing since the last character printed
  bool afterPrint_ = false;   // ... before the escape being read
  std::string pending_;       // an escape or UTF-8 sequence cut by the end of a feed
  std::string fault_;
};

// Whether the terminal shows the console as the painter presents it: every
// cell of the screen, placed at (top, left) without the row leftOut (1 to
// 25, 0 for none), in the look of lookOf(); blanks alike whatever their
// foreground; the cells outside the screen blank in the default colours.
::testing::AssertionResult showsConsole(const ModelTerminal& terminal, const Console& console,
                                        const Presentation& presentation, bool blinkOn, int top,
                                        int left, int leftOut);

}  // namespace qx
