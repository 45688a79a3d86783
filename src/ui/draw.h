// The few ways the screens write on the console: a text in a style, a run of
// pieces in their own styles, the blanks that take a text away again, a box,
// and the column that centres a text. Every write names its row and column,
// so a screen reads as a list of what stands where.
//
// Nothing here remembers anything: a notice that is to go again keeps the
// Span its write returned and hands it to erase.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "ui/colors.h"

namespace qx {

// The cells one write covered: a row, its first column, how many cells.
struct Span {
  int row = 1;
  int column = 1;
  int width = 0;

  // The same place with `before` more cells on the left and `after` more on
  // the right, for the notices whose blanks reach past their text.
  constexpr Span widened(int before, int after) const {
    return {row, column - before, width + before + after};
  }
};

struct Piece {
  std::string_view text;
  Style style;
};

// The colours of the writes that follow, for text that goes on where the
// last write ended.
void use(Console& console, Style style);

// Writes text at row, column in style and returns the cells it covered.
Span put(Console& console, int row, int column, Style style, std::string_view text);
// Writes the pieces one after the other from row, column, each in its own
// style; the span covers them all.
Span put(Console& console, int row, int column, std::initializer_list<Piece> pieces);

// Blanks exactly the span in style; erase blanks it black on black.
void fill(Console& console, Span span, Style style);
void erase(Console& console, Span span);

std::string blanks(int n);

// The first column that centres `width` cells on the 80 columns, an odd
// leftover cell going to the right.
constexpr int centredColumn(int width) { return (82 - width) / 2; }

// A single-line box whose inside is `width` cells wide and which is `rows`
// rows high, frame included. The inside of its middle rows is left as it is,
// or filled with blanks in the frame's style.
enum class BoxInside { kept, blanked };
void drawBox(Console& console, int top, int left, int width, int rows, Style style,
             BoxInside inside);

}  // namespace qx
