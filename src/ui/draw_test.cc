/*
 * Draws on a fresh console and reads the cells back, to pin down the colour numbers, the spans
 * that writes return, centring and boxes. Characters are compared as raw cell bytes and colours
 * through screenHas. Cells just outside a drawn area are checked too, so that a write reaching too
 * far fails.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

// Gives the CP437 bytes unconverted, which is why the box test expects escapes such as \xDA.
std::string textOf(const Console& c, int row, int column, int width) {
  std::string s;
  for (int i = 0; i < width; ++i) s += static_cast<char>(c.at(row, column + i).ch);
  return s;
}

// A blinking style adds 16 to the foreground alone: yellow 14 becomes 30, and black 0 becomes 16
// in kAlert.
TEST(Colors, StylesGiveTheConsoleThePcColourNumbers) {
  struct Case {
    Style style;
    int fg, bg;
  } cases[] = {
      {kPlain, 7, 0},
      {kField, 0, 7},
      {kNotice, 11, 0},
      {kHighlight, 14, 0},
      {kFieldAccent, 4, 7},
      {kAlert, 16, 7},
      {blinking({Color::yellow, Color::blue}), 30, 1},
      {{Color::brown, Color::cyan}, 6, 3},
      {{Color::white, Color::blue}, 15, 1},
      {{Color::darkGray, Color::black}, 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.style.foreground(), c.fg) << c.fg << "/" << c.bg;
    EXPECT_EQ(c.style.background(), c.bg) << c.fg << "/" << c.bg;
  }
}

TEST(Draw, EraseBlanksExactlyTheCellsTheTextCovered) {
  Console c;
  put(c, 20, 1, kPlain, std::string(80, '.'));
  Span shown = put(c, 20, 34, kHighlight, "Happy Holiday!");
  EXPECT_EQ(shown.row, 20);
  EXPECT_EQ(shown.column, 34);
  EXPECT_EQ(shown.width, 14);
  EXPECT_TRUE(screenHas(c, 20, 34, "H", {yellow, black}));

  erase(c, shown);
  EXPECT_EQ(textOf(c, 20, 33, 16), "." + std::string(14, ' ') + ".");
  EXPECT_TRUE(screenHas(c, 20, 34, " ", {black, black}));
  // The 14 cells from column 34 end at 47; column 48 must keep its dot and its colours.
  EXPECT_TRUE(screenHas(c, 20, 47, " ", {black, black}));
  EXPECT_TRUE(screenHas(c, 20, 48, ".", {lightGray, black}));

  put(c, 20, 34, kHighlight, "Happy Holiday!");
  // One more cell on the left and three on the right make 18 cells, columns 33 to 50, so the dots
  // at 32 and 51 stay.
  erase(c, shown.widened(1, 3));
  EXPECT_EQ(textOf(c, 20, 32, 20), "." + std::string(18, ' ') + ".");
}

TEST(Draw, PiecesRunOnEachInItsOwnStyle) {
  Console c;
  Span s = put(c, 20, 24, {{"Press <", kNotice}, {"Alt-O", kHighlight}, {"> to go", kNotice}});
  EXPECT_EQ(s.column, 24);
  // 7 + 5 + 7 cells, which puts the cursor at column 24 + 19 = 43 afterwards.
  EXPECT_EQ(s.width, 19);
  EXPECT_EQ(textOf(c, 20, 24, 19), "Press <Alt-O> to go");
  EXPECT_TRUE(screenHas(c, 20, 30, "<", {lightCyan, black}));
  EXPECT_TRUE(screenHas(c, 20, 31, "A", {yellow, black}));
  EXPECT_TRUE(screenHas(c, 20, 36, ">", {lightCyan, black}));
  // The console goes on in the last piece's colours where the pieces ended.
  EXPECT_EQ(c.column(), 43);
  EXPECT_EQ(c.foreground(), number(lightCyan));
}

TEST(Draw, CentredColumnGivesAnOddLeftoverCellToTheRight) {
  struct Case {
    int width, column;
  } cases[] = {{80, 1}, {79, 1}, {78, 2}, {36, 23}, {35, 23}, {44, 19}, {1, 40}, {0, 41}};
  // Integer division decides the odd case: width 35 gives 47 / 2 = 23, with 22 cells free on the
  // left and 23 on the right.
  for (const Case& c : cases) {
    EXPECT_EQ(centredColumn(c.width), c.column) << "width " << c.width;
    // What is left of the text is as wide as what is right of it, or one
    // cell narrower.
    int left = c.column - 1, right = 80 - (c.column - 1 + c.width);
    EXPECT_TRUE(right == left || right == left + 1) << "width " << c.width;
  }
}

TEST(Draw, ABoxKeepsOrBlanksItsInside) {
  Console c;
  put(c, 4, 1, kPlain, std::string(20, '.'));
  // Covers rows 3 to 5 and columns 4 to 8, across the dots on row 4, so a kept inside still shows
  // three of them.
  drawBox(c, 3, 4, 3, 3, kPlain, BoxInside::kept);
  EXPECT_EQ(textOf(c, 3, 4, 5), "\xDA\xC4\xC4\xC4\xBF");
  EXPECT_EQ(textOf(c, 4, 4, 5), "\xB3...\xB3");
  EXPECT_EQ(textOf(c, 5, 4, 5), "\xC0\xC4\xC4\xC4\xD9");

  // Drawn over the same place, so the blanks must replace the dots that the first box kept.
  drawBox(c, 3, 4, 3, 3, kField, BoxInside::blanked);
  EXPECT_EQ(textOf(c, 4, 4, 5), "\xB3   \xB3");
  EXPECT_TRUE(screenHas(c, 4, 5, " ", {black, lightGray}));
  // The first cell right of the frame is untouched by either box.
  EXPECT_EQ(c.at(4, 9).ch, '.');
}

}  // namespace
}  // namespace qx
