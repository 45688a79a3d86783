/*
 * Reads the console cell by cell, from 1 in both directions, and builds text from it without
 * changing it. dumpScreen takes its character rows from rowText, then goes over the cells again
 * for their colours and ends with the cursor.
 */
#include "platform/headless/screen_dump.h"

#include <cstdio>

#include "platform/cp437.h"

namespace qx {

std::string textAt(const Console& console, int row, int column, int len) {
  std::string out;
  // Cells past the right edge are left out: on 80 columns, five cells from column 78 give three.
  for (int c = column; c < column + len && c <= Console::kColumns; ++c) {
    appendUtf8(out, cp437ToUnicode(console.at(row, c).ch));
  }
  return out;
}

std::string rowText(const Console& console, int row) {
  return textAt(console, row, 1, Console::kColumns);
}

std::string dumpScreen(const Console& console) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string out = "    |";
  // The ruler shows the last digit of each column number, so column 10 reads 0.
  for (int c = 1; c <= Console::kColumns; ++c) out += static_cast<char>('0' + c % 10);
  out += "|\n";
  for (int r = 1; r <= Console::kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%3d |", r);
    out += label + rowText(console, r) + "|\n";
  }
  out += "colours, foreground/background:\n";
  for (int r = 1; r <= Console::kRows; ++r) {
    char label[8];
    std::snprintf(label, sizeof label, "%3d |", r);
    std::string fg, bg;
    for (int c = 1; c <= Console::kColumns; ++c) {
      // The masks keep the index inside kDigits; foreground 17 prints as h.
      fg += kDigits[console.at(r, c).fg & 31];
      bg += kDigits[console.at(r, c).bg & 7];
    }
    out += label + fg + "|" + bg + "|\n";
  }
  char cursor[64];
  std::snprintf(cursor, sizeof cursor, "cursor at %d,%d %s\n", console.row(), console.column(),
                console.cursorVisible() ? "shown" : "hidden");
  out += cursor;
  return out;
}

}  // namespace qx
