// The 80 x 25 text screen every part of the calendar draws on. It is only a
// cell buffer with a cursor and a current colour pair: nothing here talks to a
// terminal. The terminal backend shows the buffer when the program waits, and
// tests read it cell by cell.
//
// Text is code page 437 bytes. A write that runs past column 80 continues at
// column 1 of the next row; past the last cell of row 25 the rest is dropped.
// The screen never scrolls, so an overlong text can never push the frame away.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx {

struct Cell {
  std::uint8_t ch = ' ';  // code page 437
  std::uint8_t fg = 7;    // 0-15, or 16-31 for colour fg - 16 blinking
  std::uint8_t bg = 0;    // 0-7

  friend bool operator==(const Cell&, const Cell&) = default;
};

// Told of every cell the program writes and every clear, for the headless
// platform's trace of a run; the screen itself never needs one.
class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;
  virtual void cellWritten(int row, int column, const Cell& cell) = 0;
  virtual void cleared(int fg, int bg) = 0;
  virtual void cursorShown(bool visible) = 0;
};

class Console {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  Console();

  void setColors(int fg, int bg);
  // Fills every cell with a blank in the current colours; the cursor goes home.
  void clear();
  // 1-based. Values outside the screen are pulled onto its edge.
  void locate(int row, int column);
  void write(std::string_view cp437);
  // A blank (or "-") for the sign, the digits, one trailing blank.
  void writeNumber(long value);
  // To column 1 of the next row; on row 25 the cursor stays on row 25.
  void lineBreak();
  void showCursor(bool visible);

  // The shorthand the drawing code uses everywhere: every write names its
  // row, column and colours.
  void print(int row, int column, int fg, int bg, std::string_view cp437);

  int row() const { return row_; }
  // 81 right after a write that filled column 80.
  int column() const { return column_; }
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  bool cursorVisible() const { return cursorVisible_; }

  const Cell& at(int row, int column) const;
  // The last column written on a row since the last clear, 0 when none. The
  // terminal uses it to copy what the program drew onto the normal screen
  // when it leaves full-screen mode (shell, quit).
  int lastWrittenColumn(int row) const;

  // Grows with every change of a cell or of the cursor, so a presenter can
  // skip work when nothing changed.
  std::uint64_t version() const { return version_; }

  void setObserver(ConsoleObserver* observer) { observer_ = observer; }

 private:
  void put(std::uint8_t c);

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  std::array<int, kRows> lastWritten_{};
  int row_ = 1;
  int column_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  bool cursorVisible_ = false;
  std::uint64_t version_ = 0;
  ConsoleObserver* observer_ = nullptr;
};

}  // namespace qx
