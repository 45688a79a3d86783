// Brings the terminal's picture up to date with the console buffer: keeps
// what each cell of the terminal shows now, and composes the bytes for the
// cells whose look differs, with the cursor placed or hidden as the console
// has it. A full repaint first clears the terminal. It composes bytes only;
// the terminal screen writes them, so the painting is tested byte by byte.
//
// Every paint is composed twice, in the plain way (each cell that changed,
// a move or the cells between where that is shorter) and economically (runs
// of one look as one repeat or erase where the description has them, a
// clear in the screen's own background, blanks in any foreground), and the
// shorter goes out: whatever the terminal, no paint costs more than the
// plain way.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/tty/cell_style.h"
#include "platform/tty/screen_writer.h"
#include "platform/tty/terminal_caps.h"

namespace qx {

class ScreenPainter {
 public:
  ScreenPainter(const TerminalCaps& caps, const Presentation& presentation)
      : caps_(caps), presentation_(presentation), writer_(caps) {}

  // The terminal's size and where the 80 x 25 screen stands on it; the next
  // paint repaints everything. A terminal of 24 rows shows the screen
  // without one row (left_out_row.h), chosen again at every paint.
  void place(int rows, int columns, int top, int left);
  // The terminal's picture, cursor and attributes are unknown.
  void forget();
  // Only the plain way, for comparing the two.
  void plainOnly() { plainOnly_ = true; }

  // The bytes that make the terminal show the console; with a soft blink,
  // blinkOn is the phase the blinking cells show.
  std::string paint(const Console& console, bool blinkOn);
  // The cells of the last paint that blink softly.
  int softBlinking() const { return softBlinking_; }
  // The console's row the last paint left out, 0 when it showed all 25.
  int leftOut() const { return leftOut_; }
  // Lines of text centred on a cleared terminal, the cursor hidden; the
  // next paint repaints everything.
  std::string notice(const std::vector<std::string>& lines);
  // Attributes reset and the cursor on the bottom line, cleared and shown.
  std::string leave();

 private:
  using Rows = std::array<std::array<Cell, Console::kColumns>, Console::kRows>;
  // One way of composing a paint, into the writer and the rows as shown.
  struct Pass {
    ScreenWriter& writer;
    Rows& shown;
    bool economical;
    // Economically, also what the plain way's glyphs cost at least, added
    // to.
    std::size_t* plainAtLeast = nullptr;
  };
  void compose(const Pass& pass, const Console& console, bool blinkOn, int shownRows);
  void paintRowPlainly(const Pass& pass, int r, const Cell* cells, bool blinkOn,
                       bool phaseChanged) const;
  void paintRowEconomically(const Pass& pass, int r, const Cell* cells, bool blinkOn,
                            bool phaseChanged) const;
  // Fewer bytes than this the plain way cannot send for row r of the
  // terminal, showing these cells, after a clear.
  std::size_t plainGlyphBytes(int r, const Cell* cells) const;
  // After a clear: the cells shown as the clear left them, and the look to
  // clear in.
  void clearFor(const Pass& pass, const Console& console, int shownRows) const;

  // lookOf(cell, presentation_, blinkOn), from a table of the colour pairs
  // and one of the glyphs for the phase of this paint: a paint takes the
  // look of every cell of the rows it writes.
  void prepareLooks(bool blinkOn) const;
  // Inlined even in a build for size: a paint takes thousands.
  [[gnu::always_inline]] Look lookOfCell(const Cell& cell, bool blinkOn) const {
    if (cell.fg >= 32 || blinkOn != looks_.blinkOn) return lookOf(cell, presentation_, blinkOn);
    Look l = looks_.pairs[static_cast<std::size_t>(cell.fg | (cell.bg & 7) << 5)];
    if (l.glyph == 0) l.glyph = looks_.glyphs[cell.ch];
    return l;
  }
  // The bytes of the glyph lookOfCell(cell, blinkOn) shows, for a cell in
  // the table.
  [[gnu::always_inline]] std::size_t glyphBytesOf(const Cell& cell) const {
    const Look& l = looks_.pairs[static_cast<std::size_t>(cell.fg | (cell.bg & 7) << 5)];
    return l.glyph == 0 ? looks_.glyphBytes[cell.ch] : 1;
  }
  struct LookTable {
    bool valid = false;
    Presentation presentation;
    bool blinkOn = true;
    std::array<Look, 256> pairs;  // by fg | bg << 5; a glyph of ' ' hides the cell's
    std::array<char32_t, 256> glyphs;
    std::array<std::uint8_t, 256> glyphBytes;  // of each glyph in UTF-8
  };

  const TerminalCaps& caps_;
  const Presentation& presentation_;
  mutable LookTable looks_;
  mutable std::array<Look, Console::kColumns> rowLooks_;  // of the row being painted
  ScreenWriter writer_;
  bool plainOnly_ = false;
  int rows_ = 0, columns_ = 0, top_ = 0, left_ = 0;
  bool repaint_ = true;
  std::optional<bool> cursorShown_;  // unknown until set
  int softBlinking_ = 0;
  int leftOut_ = 0;
  // What each row of the terminal shows, as last painted, the blinking cells
  // in the phase shownBlinkOn_.
  Rows shown_{};
  bool shownBlinkOn_ = true;
};

// The notice for a terminal too small for the screen, of `rows` x `columns`:
// the size needed and the size it has, then how to get 25 rows, in as much
// as the terminal shows.
std::vector<std::string> sizeNotice(int rows, int columns);

}  // namespace qx
