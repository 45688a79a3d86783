/*
 * Checks the console's cursor, number, wrapping and clearing rules by reading cells back through
 * at(). Each test builds its own Console, so none depends on another.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

TEST(Console, WriteLeavesCursorAfterTextInItsColours) {
  Console c;
  c.print(4, 66, 0, 7, " 10:00:00 ");
  EXPECT_EQ(c.row(), 4);
  // Ten characters from column 66 fill 66 to 75.
  EXPECT_EQ(c.column(), 76);
  EXPECT_EQ(c.at(4, 67).ch, '1');
  EXPECT_EQ(c.at(4, 75), (Cell{' ', 0, 7}));
  EXPECT_EQ(c.lastWrittenColumn(4), 75);
}

TEST(Console, NumbersTakeASignBlankAndATrailingBlank) {
  Console c;
  c.locate(12, 47);
  c.writeNumber(31);
  EXPECT_EQ(c.at(12, 47).ch, ' ');
  EXPECT_EQ(c.at(12, 48).ch, '3');
  EXPECT_EQ(c.at(12, 49).ch, '1');
  // The blank, two digits and trailing blank take columns 47 to 50.
  EXPECT_EQ(c.column(), 51);
  c.writeNumber(-5);
  EXPECT_EQ(c.at(12, 51).ch, '-');
}

TEST(Console, OverlongWritesWrapAndStopAtTheLastCellWithoutScrolling) {
  Console c;
  c.print(1, 1, 11, 0, "frame");
  c.locate(24, 79);
  // Two bytes fit on row 24, at columns 79 and 80; "c" and "d" continue on row 25.
  c.write("abcd");
  EXPECT_EQ(c.at(24, 80).ch, 'b');
  EXPECT_EQ(c.at(25, 1).ch, 'c');
  c.locate(25, 79);
  c.write(std::string(500, 'x'));
  EXPECT_EQ(c.at(25, 80).ch, 'x');
  EXPECT_EQ(c.at(1, 1).ch, 'f');  // nothing scrolled
  c.lineBreak();
  EXPECT_EQ(c.row(), 25);
}

TEST(Console, ClearFillsWithTheCurrentBackground) {
  Console c;
  c.setColors(15, 1);
  c.clear();
  EXPECT_EQ(c.at(13, 40), (Cell{' ', 15, 1}));
  EXPECT_EQ(c.row(), 1);
  // Blanks laid down by clear() do not count as written.
  EXPECT_EQ(c.lastWrittenColumn(13), 0);
}

}  // namespace
}  // namespace qx
