/*
 * Plays a terminal in memory, so that a test can check what a stream of output bytes would show.
 * feed splits the bytes into glyphs, control characters and escapes, which move a zero-based
 * cursor, change the current attributes or fill cells of one row-by-row grid. Whatever the model
 * does not accept, such as scrolling or an unknown escape, is recorded as a fault. showsConsole
 * then compares the grid with a console, and fails at once if there was a fault.
 */
#include "testkit/model_terminal.h"

#include <algorithm>
#include <sstream>

#include "platform/cp437.h"

namespace qx {
namespace {

// The parameters of an escape: numbers split at ';', each with the
// sub-parameters ':' splits off it (38:2::r:g:b); an empty one is -1.
std::vector<std::vector<int>> parameters(std::string_view text) {
  // Even an empty text gives one group holding -1, so callers may read the first number of the
  // first group unasked. For example, "38:2::1:2:3;1" gives {38, 2, -1, 1, 2, 3} and {1}.
  std::vector<std::vector<int>> out;
  std::size_t at = 0;
  while (true) {
    std::size_t semi = std::min(text.find(';', at), text.size());
    std::vector<int> group;
    std::string_view part = text.substr(at, semi - at);
    std::size_t from = 0;
    while (true) {
      std::size_t colon = std::min(part.find(':', from), part.size());
      std::string_view number = part.substr(from, colon - from);
      group.push_back(number.empty() ? -1 : std::stoi(std::string(number)));
      if (colon == part.size()) break;
      from = colon + 1;
    }
    out.push_back(group);
    if (semi == text.size()) break;
    at = semi + 1;
  }
  return out;
}

}  // namespace

ModelTerminal::ModelTerminal(int rows, int columns, bool backColorErase)
    : rows_(rows),
      columns_(columns),
      bce_(backColorErase),
      cells_(static_cast<std::size_t>(rows * columns)) {}

// Only the first fault is kept, with the zero-based cursor position at that moment; later ones may
// merely follow from it.
void ModelTerminal::fail(const std::string& what) {
  if (!fault_.empty()) return;
  std::ostringstream where;
  where << what << " at row " << row_ << ", column " << column_;
  fault_ = where.str();
}

void ModelTerminal::feed(std::string_view input) {
  // An escape or glyph cut off at the end of one call waits in pending_ and is read again from its
  // first byte, now with the new input behind it.
  std::string bytes = pending_ + std::string(input);
  pending_.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size()) {
        pending_ = bytes.substr(i);
        return;
      }
      char next = bytes[i + 1];
      // Tells escape() whether a glyph came directly before this escape, which the repeat 'b'
      // requires. Clearing justPrinted_ means that any other escape in between rules the repeat
      // out.
      afterPrint_ = justPrinted_;
      justPrinted_ = false;
      if (next == '[') {
        // Looks for the final byte, 0x40 to 0x7e, which names the command; what lies before it is
        // the parameters.
        std::size_t end = i + 2;
        while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
        if (end >= bytes.size()) {
          pending_ = bytes.substr(i);
          return;
        }
        std::string_view params(bytes.data() + i + 2, end - i - 2);
        bool privateMode = params.starts_with('?');
        if (privateMode) params.remove_prefix(1);
        escape(params, bytes[end], privateMode);
        i = end + 1;
      } else if (next == '(' || next == ')') {
        // A character set: only ASCII into G0 is ever chosen.
        if (i + 2 >= bytes.size()) {
          pending_ = bytes.substr(i);
          return;
        }
        if (next != '(' || bytes[i + 2] != 'B') fail("a character set other than ASCII");
        i += 3;
      } else if (next == 'E') {
        // NEL: the start of the next row.
        if (row_ == rows_ - 1) fail("a newline on the last row, which scrolls");
        // The cursor stays inside the grid even after a fault, because print indexes the cells
        // with it directly.
        row_ = std::min(row_ + 1, rows_ - 1);
        column_ = 0;
        wrapPending_ = false;
        i += 2;
      } else if (next == '=' || next == '>') {
        i += 2;  // the keypad's modes
      } else {
        fail(std::string("an unknown escape ESC ") + next);
        i += 2;
      }
    } else if (b < 0x20 || b == 0x7f) {
      justPrinted_ = false;
      control(static_cast<char>(b));
      ++i;
    } else {
      // The lead byte gives the length of the UTF-8 sequence, and the mask keeps its payload bits.
      // For E2 94 80, n is 3 and the mask 0x0F, leaving 2; six bits from each following byte make
      // it 0x94 and then 0x2500.
      std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      if (i + n > bytes.size()) {
        pending_ = bytes.substr(i);
        return;
      }
      char32_t glyph = n == 1 ? b : b & (0xFF >> (n + 1));
      for (std::size_t k = 1; k < n; ++k) {
        glyph = glyph << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      }
      print(glyph);
      i += n;
    }
  }
}

void ModelTerminal::print(char32_t glyph) {
  // After a glyph in the last column the cursor stays there with a wrap pending. The next glyph is
  // a fault with autowrap on; with it off, the glyph overwrites the last column.
  if (wrapPending_) {
    if (autowrap_) {
      fail("a character written past the right edge, which wraps");
      return;
    }
    wrapPending_ = false;
  }
  Shown& cell = cells_[static_cast<std::size_t>(row_) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(column_)];
  // Copies a whole Look, glyph included, so the glyph has to be set afterwards.
  cell = attrs_;
  cell.glyph = glyph;
  last_ = glyph;
  justPrinted_ = true;
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void ModelTerminal::control(char c) {
  switch (c) {
    case '\b':
      // With a wrap pending, a backspace only cancels the wrap and leaves the cursor on the last
      // column.
      if (column_ > 0 && !wrapPending_) --column_;
      wrapPending_ = false;
      break;
    case '\r':
      column_ = 0;
      wrapPending_ = false;
      break;
    // A line feed keeps the column, unlike NEL in feed, which also returns to column 0.
    case '\n':
      if (row_ == rows_ - 1) fail("a newline on the last row, which scrolls");
      row_ = std::min(row_ + 1, rows_ - 1);
      wrapPending_ = false;
      break;
    case '\x0f':  // shift in: the G0 set, as it stays
    case '\a':
      break;
    default:
      fail("the control character " + std::to_string(static_cast<int>(c)));
  }
}

// Blanks the columns from `from` up to but not including `to`, cut to the row's width. The blanks
// take the default look, except that with back colour erase they keep the current background.
void ModelTerminal::erase(int row, int from, int to) {
  if (attrs_.reverse) fail("an erase in reverse video");
  Shown blank;
  if (bce_) blank.bg = attrs_.bg;
  for (int c = std::max(from, 0); c < std::min(to, columns_); ++c) {
    cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(c)] = blank;
  }
}

void ModelTerminal::escape(std::string_view params, char final, bool privateMode) {
  // Attributes go on as text, since they need the sub-parameters; the other commands use just the
  // first number of each group.
  if (final == 'm' && !privateMode) {
    attributes(params);
    return;
  }
  std::vector<std::vector<int>> p = parameters(params);
  // A missing, empty or zero parameter gives the default. So "5;10H" goes to row 4, column 9
  // counted from zero, and a bare "H" goes to the top left corner.
  auto arg = [&](std::size_t k, int otherwise) {
    return k < p.size() && p[k][0] > 0 ? p[k][0] : otherwise;
  };
  auto clampCursor = [&] {
    row_ = std::clamp(row_, 0, rows_ - 1);
    column_ = std::clamp(column_, 0, columns_ - 1);
    wrapPending_ = false;
  };
  if (privateMode) {
    bool on = final == 'h';
    if (final != 'h' && final != 'l') {
      if (final != 'c') fail("an unknown private escape");  // the Linux console's cursor shape
      return;
    }
    // One escape may set several modes; those other than 25 and 7 are passed over.
    for (const auto& mode : p) {
      if (mode[0] == 25) cursorShown_ = on;
      if (mode[0] == 7) autowrap_ = on;
    }
    return;
  }
  switch (final) {
    case 'H':
    case 'f':
      row_ = arg(0, 1) - 1;
      column_ = arg(1, 1) - 1;
      clampCursor();
      break;
    case 'G':
      column_ = arg(0, 1) - 1;
      clampCursor();
      break;
    case 'd':
      row_ = arg(0, 1) - 1;
      clampCursor();
      break;
    case 'A':
      row_ -= arg(0, 1);
      clampCursor();
      break;
    case 'B':
      row_ += arg(0, 1);
      clampCursor();
      break;
    case 'C':
      // Checked before the move, so the fault names the place where it began. Moves up and down
      // are clamped without a fault.
      if (column_ + arg(0, 1) > columns_ - 1) fail("a move past the right edge");
      column_ += arg(0, 1);
      clampCursor();
      break;
    case 'D':
      if (column_ - arg(0, 1) < 0) fail("a move past the left edge");
      column_ -= arg(0, 1);
      clampCursor();
      break;
    case 'J': {
      // 0 erases from the cursor to the end, 1 from the start through the cursor, and other values
      // the whole screen. Cells are numbered row by row: with 80 columns, row 2, column 5 is cell
      // 165.
      int how = p[0][0] < 0 ? 0 : p[0][0];
      int from = how == 0 ? row_ * columns_ + column_ : 0;
      int to = how == 1 ? row_ * columns_ + column_ + 1 : rows_ * columns_;
      for (int k = from; k < to; ++k) erase(k / columns_, k % columns_, k % columns_ + 1);
      wrapPending_ = false;
      break;
    }
    case 'K': {
      int how = p[0][0] < 0 ? 0 : p[0][0];
      erase(row_, how == 0 ? column_ : 0, how == 1 ? column_ + 1 : columns_);
      wrapPending_ = false;
      break;
    }
    case 'X':
      // Erases from the cursor, which stays, and never past the row's end.
      erase(row_, column_, column_ + arg(0, 1));
      wrapPending_ = false;
      break;
    case 'b': {
      // The last character printed, again, as if printed: only right after
      // it, as a description's repeat is meant to be sent.
      if (!afterPrint_) {
        fail("a repeat that does not follow its character");
        break;
      }
      // The count excludes the glyph already there: x followed by "3b" shows four. Stops at the
      // first fault, such as running past the right edge.
      for (int n = arg(0, 1); n > 0 && fault_.empty(); --n) print(last_);
      break;
    }
    case 'h':
    case 'l':
      // tmux's cursor visibility (34); insert mode (4) is never asked for.
      if (arg(0, 0) == 4) fail("insert mode");
      break;
    case 't':
      break;  // the window title's stack
    default:
      fail(std::string("an unknown escape CSI ... ") + final);
  }
}

void ModelTerminal::attributes(std::string_view params) {
  std::vector<std::vector<int>> p = parameters(params);
  for (std::size_t k = 0; k < p.size(); ++k) {
    const std::vector<int>& g = p[k];
    // An empty parameter counts as 0, so a bare "m" resets the attributes.
    int v = g[0] < 0 ? 0 : g[0];
    // A colour of 256 or direct, from sub-parameters or from the numbers
    // that follow.
    auto extended = [&]() -> std::int32_t {
      std::vector<int> rest(g.begin() + 1, g.end());
      // With no sub-parameters the colour is spread over the following groups, and k must skip
      // those used. In 38;5;196;1, k moves on by 2, so the 1 is still read as bold and the 5 not
      // as blink.
      if (rest.empty()) {
        for (std::size_t j = k + 1; j < p.size(); ++j) rest.push_back(p[j][0]);
      }
      if (rest.size() >= 2 && rest[0] == 5) {
        if (g.size() == 1) k += 2;
        return rest[1];
      }
      if (rest.size() >= 4 && rest[0] == 2) {
        // 38;2;r;g;b, or 38:2:id:r:g:b with the colour space's number.
        std::size_t at = g.size() > 5 ? 2 : 1;
        if (g.size() == 1) k += 4;
        if (at + 2 >= rest.size()) at = 1;
        // Packs the parts as red, green, blue from high to low: 255, 128, 0 become 0xFF8000,
        // combined with kRgb.
        return Look::kRgb | rest[at] << 16 | rest[at + 1] << 8 | rest[at + 2];
      }
      fail("a colour it cannot read");
      return -1;
    };
    if (v == 0) {
      attrs_ = Look{};
    } else if (v == 1) {
      attrs_.bold = true;
    } else if (v == 4) {
      attrs_.underline = true;
    } else if (v == 5) {
      attrs_.blink = true;
    } else if (v == 7) {
      attrs_.reverse = true;
    } else if (v == 10) {
      // The Linux console's first font.
    } else if (v == 22) {
      attrs_.bold = false;
    } else if (v == 24) {
      attrs_.underline = false;
    } else if (v == 25) {
      attrs_.blink = false;
    } else if (v == 27) {
      attrs_.reverse = false;
    } else if (v >= 30 && v <= 37) {
      attrs_.fg = v - 30;
    } else if (v == 38) {
      attrs_.fg = extended();
    } else if (v == 39) {
      attrs_.fg = -1;
    } else if (v >= 40 && v <= 47) {
      attrs_.bg = v - 40;
    } else if (v == 48) {
      attrs_.bg = extended();
    } else if (v == 49) {
      attrs_.bg = -1;
    } else if (v >= 90 && v <= 97) {
      // Bright colours follow the first eight, so 94 becomes 12; -1 stands for the default colour.
      attrs_.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      attrs_.bg = v - 100 + 8;
    } else {
      fail("the attribute " + std::to_string(v));
    }
  }
}

namespace {

// Whether a cell shows what it should: the same glyph in the same
// attributes, or for a blank that is neither underlined nor reversed the
// same background and blink, whatever its foreground.
bool showsAlike(const Look& shown, const Look& want) {
  // A plain blank has no ink, so its foreground and boldness cannot be seen; underline or reverse
  // video would bring the foreground out.
  bool blanks = shown.glyph == U' ' && want.glyph == U' ' && !shown.underline && !want.underline &&
                !shown.reverse && !want.reverse;
  if (blanks) return shown.bg == want.bg && shown.blink == want.blink;
  return shown == want;
}

std::string describe(const Look& l) {
  std::string glyph;
  appendUtf8(glyph, l.glyph);
  std::ostringstream out;
  out << "'" << glyph << "' fg " << l.fg << " bg " << l.bg << (l.bold ? " bold" : "")
      << (l.blink ? " blink" : "") << (l.reverse ? " reverse" : "")
      << (l.underline ? " underline" : "");
  return out.str();
}

}  // namespace

::testing::AssertionResult showsConsole(const ModelTerminal& terminal, const Console& console,
                                        const Presentation& presentation, bool blinkOn, int top,
                                        int left, int leftOut) {
  if (!terminal.fault().empty()) {
    return ::testing::AssertionFailure() << "the terminal met " << terminal.fault();
  }
  // leftOut is a console row counted from 1 that the terminal does not show, or 0 for none; the
  // rows below it move up by one.
  int shownRows = leftOut == 0 ? Console::kRows : Console::kRows - 1;
  int wrong = 0;
  std::ostringstream out;
  // Walks the whole terminal, not just the screen's area, so stray output in the margins counts as
  // wrong too.
  for (int r = 0; r < terminal.rows(); ++r) {
    for (int c = 0; c < terminal.columns(); ++c) {
      Look want;  // outside the screen: a blank in the default colours
      int sr = r - top, sc = c - left;
      if (sr >= 0 && sr < shownRows && sc >= 0 && sc < Console::kColumns) {
        // With leftOut 3, screen row 1 shows console row 2 and screen row 2 shows console row 4.
        int source = leftOut != 0 && sr + 1 >= leftOut ? sr + 2 : sr + 1;
        want = lookOf(console.at(source, sc + 1), presentation, blinkOn);
      }
      const Look& shown = terminal.at(r, c);
      if (showsAlike(shown, want)) continue;
      if (++wrong <= 5) {
        out << "\n  row " << r << ", column " << c << ": shows " << describe(shown)
            << ", should show " << describe(want);
      }
    }
  }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " cells differ:" << out.str();
}

}  // namespace qx
