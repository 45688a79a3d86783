#include "platform/tty/screen_painter.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/tty/left_out_row.h"

namespace qx {
namespace {

// Never equal to a cell the console holds: marks a cell as to be painted.
constexpr Cell kUnpainted{0, 0xFF, 0xFF};

// Cells are three bytes; compared as such, whole rows at a time.
static_assert(sizeof(Cell) == 3, "a cell has no padding to compare");
bool same(const Cell* a, const Cell* b, int n) { return std::memcmp(a, b, sizeof(Cell) * n) == 0; }

// The helpers below are inlined even in a build for size: a paint calls
// them for every cell of every row it writes.
[[gnu::always_inline]] inline bool sameCell(const Cell& a, const Cell& b) {
  return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg;
}

[[gnu::always_inline]] inline std::size_t utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

Look withGlyph(Look look, char32_t glyph) {
  look.glyph = glyph;
  return look;
}

// Whether two looks show the same: equal, or blanks whose foreground no one
// sees.
[[gnu::always_inline]] inline bool alike(const Look& a, const Look& b) {
  if (a.glyph != b.glyph || a.bg != b.bg || a.blink != b.blink || a.underline != b.underline ||
      a.reverse != b.reverse) {
    return false;
  }
  if (a.fg == b.fg && a.bold == b.bold) return true;
  return a.glyph == U' ' && !a.underline && !a.reverse;
}

}  // namespace

void ScreenPainter::prepareLooks(bool blinkOn) const {
  const Presentation& p = presentation_;
  LookTable& t = looks_;
  if (t.valid && t.blinkOn == blinkOn && t.presentation.colors == p.colors &&
      t.presentation.softBlink == p.softBlink && t.presentation.utf8 == p.utf8) {
    return;
  }
  for (int code = 0; code < 256; ++code) {
    t.glyphs[static_cast<std::size_t>(code)] = glyphOf(static_cast<std::uint8_t>(code), p.utf8);
    t.glyphBytes[static_cast<std::size_t>(code)] =
        static_cast<std::uint8_t>(utf8Length(t.glyphs[static_cast<std::size_t>(code)]));
  }
  for (int fg = 0; fg < 32; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      // Code 1 is never shown as a blank, but where the look hides it.
      Look l =
          lookOf(Cell{1, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)}, p, blinkOn);
      if (l.glyph != U' ') l.glyph = 0;
      t.pairs[static_cast<std::size_t>(fg | bg << 5)] = l;
    }
  }
  t.valid = true;
  t.presentation = p;
  t.blinkOn = blinkOn;
}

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
  prepareLooks(blinkOn);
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
  if (presentation_.softBlink) {
    for (int r = 1; r <= Console::kRows; ++r) {
      if (r == leftOut_) continue;
      const Cell* cells = &console.at(r, 1);
      softBlinking += static_cast<int>(std::count_if(cells, cells + Console::kColumns,
                                                     [](const Cell& c) { return c.fg >= 16; }));
    }
  }
  std::string out;
  if (plainOnly_) {
    writer_.economize(false);
    compose({writer_, shown_, false}, console, blinkOn, shownRows);
    out = writer_.take();
  } else {
    ScreenWriter plain = writer_;
    plain.economize(false);
    Rows plainShown = shown_;
    std::size_t plainAtLeast = repaint_ ? param(caps_.clear).size() : 0;
    compose({writer_, shown_, true, &plainAtLeast}, console, blinkOn, shownRows);
    out = writer_.take();
    // The plain way is composed only where it could be the shorter.
    if (out.size() > plainAtLeast) compose({plain, plainShown, false}, console, blinkOn, shownRows);
    if (out.size() > plainAtLeast && plain.pending() < out.size()) {
      std::string plainOut = plain.take();
      plain.economize(true);
      writer_ = plain;
      shown_ = plainShown;
      out = std::move(plainOut);
    }
  }
  repaint_ = false;
  shownBlinkOn_ = blinkOn;
  softBlinking_ = softBlinking;
  cursorShown_ = console.cursorVisible();
  return out;
}

std::size_t ScreenPainter::plainGlyphBytes(int r, const Cell* cells) const {
  // After a clear the plain way writes every cell, in its glyph's bytes at
  // least (a soft blink's dark phase may show a blank instead).
  std::size_t bytes = 0;
  for (int c = 0; c < Console::kColumns; ++c) {
    const Cell& cell = cells[c];
    bool softBlink = presentation_.softBlink && cell.fg >= 16;
    if (top_ + r == rows_ - 1 && left_ + c == columns_ - 1) continue;  // perhaps left alone
    bytes += softBlink ? 1 : glyphBytesOf(cell);
  }
  return bytes;
}

void ScreenPainter::compose(const Pass& pass, const Console& console, bool blinkOn, int shownRows) {
  if (repaint_) {
    if (pass.economical) {
      clearFor(pass, console, shownRows);
    } else {
      pass.writer.clear();
      for (auto& row : pass.shown) row.fill(kUnpainted);
    }
  }
  // A change of phase can touch any row; otherwise a row as shown is skipped
  // whole, which is all an idle clock's second costs for the other 24.
  bool phaseChanged = presentation_.softBlink && blinkOn != shownBlinkOn_;
  for (int r = 0; r < shownRows; ++r) {
    int source = leftOut_ != 0 && r + 1 >= leftOut_ ? r + 2 : r + 1;  // the console's row
    const Cell* cells = &console.at(source, 1);                       // its 80 cells, in order
    if (!phaseChanged && same(cells, pass.shown[r].data(), Console::kColumns)) {
      // The clear left this row right; the plain way writes it all the same.
      if (repaint_ && pass.plainAtLeast) {
        *pass.plainAtLeast += plainGlyphBytes(r, cells);
      }
      continue;
    }
    if (pass.economical) {
      paintRowEconomically(pass, r, cells, blinkOn, phaseChanged);
    } else {
      paintRowPlainly(pass, r, cells, blinkOn, phaseChanged);
    }
  }
  bool wantCursor = console.cursorVisible();
  if (wantCursor) {
    // The row left out is never the cursor's while it is shown.
    int row = console.row() - (leftOut_ != 0 && console.row() > leftOut_ ? 1 : 0);
    pass.writer.moveTo(top_ + row - 1, left_ + std::min(console.column(), Console::kColumns) - 1);
  }
  if (cursorShown_ != wantCursor) pass.writer.raw(param(wantCursor ? caps_.cnorm : caps_.civis));
}

void ScreenPainter::clearFor(const Pass& pass, const Console& console, int shownRows) const {
  // Cleared in the background most cells have, where the clear takes it and
  // the screen covers the terminal; the blanks in it are then right already.
  int counts[8] = {};
  for (int r = 1; r <= Console::kRows; ++r) {
    if (r == leftOut_) continue;
    const Cell* cells = &console.at(r, 1);
    for (int c = 0; c < Console::kColumns; ++c) ++counts[cells[c].bg & 7];
  }
  auto bg = static_cast<std::uint8_t>(std::max_element(counts, counts + 8) - counts);
  Cell blank{' ', 7, bg};
  Look look = lookOf(blank, presentation_);
  look.fg = -1;  // the first glyph's to set
  bool covers = rows_ == shownRows && columns_ == Console::kColumns;
  if (pass.writer.canErase(look) && (covers || look.bg < 0)) {
    if (look.bg < 0) {
      pass.writer.clear();
    } else {
      pass.writer.clear(look);
    }
    for (auto& row : pass.shown) row.fill(blank);
  } else {
    pass.writer.clear();
    for (auto& row : pass.shown) row.fill(kUnpainted);
  }
}

void ScreenPainter::paintRowPlainly(const Pass& pass, int r, const Cell* cells, bool blinkOn,
                                    bool phaseChanged) const {
  ScreenWriter& writer = pass.writer;
  auto& shown = pass.shown[r];
  for (int c = 0; c < Console::kColumns; ++c) {
    const Cell& cell = cells[c];
    bool softBlink = presentation_.softBlink && cell.fg >= 16;
    if (sameCell(cell, shown[c]) && !(softBlink && phaseChanged)) continue;
    int row = top_ + r, column = left_ + c;
    // A few cells already right, in the attributes in force, are cheaper to
    // write again than a move over them (the colon between the minutes and
    // the seconds of the clock). Those before this one are in this paint's
    // phase already.
    if (int from = writer.column() - left_; writer.row() == row && from >= 0 && from < c) {
      std::size_t bytes = 0;
      bool same = true;
      for (int k = from; k < c && same; ++k) {
        Look was = lookOfCell(shown[k], blinkOn);
        same = shown[k] != kUnpainted && writer.attributesAre(was);
        bytes += utf8Length(was.glyph);
      }
      if (same && bytes <= writer.moveCost(row, column)) {
        for (int k = from; k < c; ++k) {
          writer.put(row, left_ + k, lookOfCell(shown[k], blinkOn));
        }
      }
    }
    writer.put(row, column, lookOfCell(cell, blinkOn));
    shown[c] = cell;
  }
}

void ScreenPainter::paintRowEconomically(const Pass& pass, int r, const Cell* cells, bool blinkOn,
                                         bool phaseChanged) const {
  ScreenWriter& writer = pass.writer;
  auto& shown = pass.shown[r];
  std::array<Look, Console::kColumns>& looks = rowLooks_;
  std::array<bool, Console::kColumns> need;
  // Rows as shown hold long runs of one cell (the blanks of a clear): its
  // look is taken once for each run.
  Cell wasCell = kUnpainted;
  Look was;
  for (int c = 0; c < Console::kColumns; ++c) {
    looks[c] = lookOfCell(cells[c], blinkOn);
    bool softBlink = presentation_.softBlink && cells[c].fg >= 16;
    bool unchanged = sameCell(cells[c], shown[c]) && !(phaseChanged && softBlink);
    if (pass.plainAtLeast && (repaint_ || !unchanged) &&
        !(top_ + r == rows_ - 1 && left_ + c == columns_ - 1)) {
      *pass.plainAtLeast += softBlink ? 1 : utf8Length(looks[c].glyph);
    }
    if (sameCell(shown[c], kUnpainted)) {
      need[c] = true;
    } else if (unchanged) {
      need[c] = false;
    } else {
      if (!sameCell(shown[c], wasCell)) {
        wasCell = shown[c];
        was = lookOfCell(wasCell, shownBlinkOn_);
      }
      need[c] = !alike(looks[c], was);
    }
  }
  // The foreground of a blank is no one's to see: it takes that of the
  // next glyph on its background, so that a change of colours before the
  // blanks serves the glyph too.
  for (int c = Console::kColumns - 2; c >= 0; --c) {
    Look& blank = looks[c];
    const Look& after = looks[c + 1];
    if (blank.glyph == U' ' && !blank.underline && !blank.reverse && !after.underline &&
        !after.reverse && after.bg == blank.bg && after.blink == blank.blink) {
      blank.fg = after.fg;
      blank.bold = after.bold;
    }
  }
  int row = top_ + r;
  for (int c = 0; c < Console::kColumns;) {
    if (!need[c]) {
      ++c;
      continue;
    }
    // The cells between the cursor and this one are right: written again
    // where that is shorter than the move over them.
    // Either in the attributes in force or in those this one needs.
    const Look& look = looks[c];
    if (int from = writer.column() - left_; writer.row() == row && from >= 0 && from < c) {
      std::size_t bytes = 0;
      bool asIs = true, asThis = true;
      for (int k = from; k < c && (asIs || asThis); ++k) {
        asIs = asIs && writer.writesAsIs(looks[k]);
        asThis = asThis && alike(looks[k], withGlyph(look, looks[k].glyph));
        bytes += utf8Length(looks[k].glyph);
      }
      if ((asIs || asThis) && bytes <= writer.moveCost(row, left_ + c)) {
        for (int k = from; k < c; ++k) {
          writer.put(row, left_ + k, asIs ? looks[k] : withGlyph(look, looks[k].glyph));
        }
      }
    }
    // The run of cells that look alike from here, to the last one that needs
    // writing, and the next one that does after it.
    int end = c + 1;
    while (end < Console::kColumns && alike(looks[end], look)) ++end;
    int last = end - 1;
    while (!need[last]) --last;
    int next = last + 1;
    while (next < Console::kColumns && !need[next]) ++next;
    int n = last + 1 - c;
    // Each way by its bytes and those of the move on to the next cell from
    // where it leaves the cursor; the plain way wins a tie.
    auto onTo = [&](int at) {
      return next < Console::kColumns ? writer.moveCost(row, left_ + at, row, left_ + next) : 0;
    };
    enum class Way { write, repeat, erase, eraseToEnd } way = Way::write;
    int count = n;
    // The plain way is reckoned only against another that the look and the
    // description allow: most runs are a glyph or two, with none.
    std::size_t repeat = writer.repeatCost(look, n);
    int far = std::min(end, next) - c;
    std::size_t repeatFar = far > n ? writer.repeatCost(look, far) : 0;
    bool erasable = writer.canErase(look);
    if (repeat > 0 || repeatFar > 0 || erasable) {
      std::size_t onward = onTo(c + n);
      std::size_t best = static_cast<std::size_t>(n) * utf8Length(look.glyph) + onward;
      auto consider = [&](Way w, int cells, std::size_t bytes, std::size_t move) {
        if (bytes > 0 && bytes + move < best) {
          way = w;
          count = cells;
          best = bytes + move;
        }
      };
      consider(Way::repeat, n, repeat, onward);
      // A repeat costs nearly the same for more cells: through the cells
      // alike up to the next one to write, it may save the move there.
      if (repeatFar > 0) consider(Way::repeat, far, repeatFar, onTo(c + far));
      if (erasable) {
        if (std::size_t erase = writer.eraseCost(n); erase > 0) {
          consider(Way::erase, n, erase, onTo(c));
        }
        // The row's end is the terminal's: nothing beside the screen is erased.
        if (end == Console::kColumns && left_ + Console::kColumns == columns_) {
          consider(Way::eraseToEnd, Console::kColumns - c, writer.eraseToEndCost(), 0);
        }
      }
    }
    switch (way) {
      case Way::write:
        for (int k = c; k < c + count; ++k) writer.put(row, left_ + k, looks[k]);
        break;
      case Way::repeat:
        writer.putRepeated(row, left_ + c, look, count);
        break;
      case Way::erase:
        writer.erase(row, left_ + c, look, count);
        break;
      case Way::eraseToEnd:
        writer.eraseToEnd(row, left_ + c, look);
        break;
    }
    c += count;
  }
  std::copy(cells, cells + Console::kColumns, shown.begin());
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
