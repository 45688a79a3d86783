/*
 * Compares a run of console cells with an expected text and, where asked, its colours, and turns a
 * mismatch into a gtest failure that prints the whole screen. The screenHas overloads differ only
 * in the colours they hand to check: none, both, or the background alone. Text is compared before
 * colours, so a failure names a single problem.
 */
#include "testkit/screen_check.h"

#include <array>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/headless/screen_dump.h"

namespace qx {
namespace {

// Indexed by colour number, so the order must stay that of Color in ui/colors.h.
constexpr std::array<std::string_view, 16> kNames = {
    "black",    "blue",         "green",    "cyan",      "red",        "magenta",
    "brown",    "lightGray",    "darkGray", "lightBlue", "lightGreen", "lightCyan",
    "lightRed", "lightMagenta", "yellow",   "white",
};

// A number outside 0 to 15 is spelled out ("colour 16") instead of reading past the table.
std::string nameOf(int colour) {
  if (colour >= 0 && colour < 16) return std::string(kNames[static_cast<std::size_t>(colour)]);
  return "colour " + std::to_string(colour);
}

// With no foreground, only the background is checked.
::testing::AssertionResult check(const Console& console, int row, int column,
                                 std::string_view expected, std::optional<int> fg,
                                 std::optional<int> bg) {
  // CP437 has one byte per cell, so this size is the number of cells to read; in UTF-8 a
  // box-drawing character would count as three.
  std::string want = utf8ToCp437(expected);
  int len = static_cast<int>(want.size());
  std::string got = textAt(console, row, column, len);
  std::string problem;
  if (got != expected) problem = "text \"" + got + "\"";
  // The first cell in wrong colours fills problem, which ends the loop.
  for (int i = 0; i < len && problem.empty() && bg; ++i) {
    const Cell& c = console.at(row, column + i);
    // Blinking counts as part of the foreground: yellow (14) does not match blinking yellow (30).
    if ((fg && c.fg != *fg) || c.bg != *bg) {
      problem = colourNames(c.fg, c.bg) + " at column " + std::to_string(column + i);
    }
  }
  if (problem.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at row " << row << ", column " << column << " expected \"" << expected << "\""
         << (!bg  ? ""
             : fg ? " in " + colourNames(*fg, *bg)
                  : " on " + nameOf(*bg))
         << ", found " << problem << "\n"
         << dumpScreen(console);
}

}  // namespace

std::string colourName(int colour) {
  // 20 is 16 + 4, so it reads "blinking red".
  return colour >= 16 ? "blinking " + nameOf(colour - 16) : nameOf(colour);
}

std::string colourNames(int fg, int bg) { return colourName(fg) + " on " + nameOf(bg); }

::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected) {
  return check(console, row, column, expected, std::nullopt, std::nullopt);
}

::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, Style colours) {
  return check(console, row, column, expected, colours.foreground(), colours.background());
}

::testing::AssertionResult screenHas(const Console& console, int row, int column,
                                     std::string_view expected, Background background) {
  return check(console, row, column, expected, std::nullopt, number(background.color));
}

}  // namespace qx
