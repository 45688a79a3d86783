/*
 * Turns styles into the console's colour numbers and writes text, blanks and boxes with them.
 * Fills, erasures and boxes go through the single-text put, whose returned span can later be
 * handed to erase.
 */
#include "ui/draw.h"

#include "platform/box_chars.h"

namespace qx {

void use(Console& console, Style style) {
  console.setColors(style.foreground(), style.background());
}

Span put(Console& console, int row, int column, Style style, std::string_view text) {
  console.print(row, column, style.foreground(), style.background(), text);
  // The width counts bytes, so the text must hold one byte per cell, as CP437 does and UTF-8 may
  // not.
  return {row, column, static_cast<int>(text.size())};
}

Span put(Console& console, int row, int column, std::initializer_list<Piece> pieces) {
  console.locate(row, column);
  int width = 0;
  // Only the start is located; each piece goes on from the cursor the one before it left.
  for (const Piece& p : pieces) {
    use(console, p.style);
    console.write(p.text);
    width += static_cast<int>(p.text.size());
  }
  return {row, column, width};
}

void fill(Console& console, Span span, Style style) {
  put(console, span.row, span.column, style, blanks(span.width));
}

void erase(Console& console, Span span) { fill(console, span, kErased); }

// A negative count gives an empty string; converted to a size unchecked, it would become enormous.
std::string blanks(int n) { return std::string(n > 0 ? n : 0, ' '); }

void drawBox(Console& console, int top, int left, int width, int rows, Style style,
             BoxInside inside) {
  using namespace box;
  put(console, top, left, style, edge(kTopLeft, kHorizontal, width, kTopRight));
  for (int r = top + 1; r < top + rows - 1; ++r) {
    if (inside == BoxInside::blanked) {
      put(console, r, left, style, edge(kVertical, ' ', width, kVertical));
    } else {
      put(console, r, left, style, std::string(1, kVertical));
      // The width leaves out the frame: with left 4 and width 3 the sides stand in columns 4 and
      // 8.
      put(console, r, left + width + 1, style, std::string(1, kVertical));
    }
  }
  put(console, top + rows - 1, left, style, edge(kBottomLeft, kHorizontal, width, kBottomRight));
}

}  // namespace qx
