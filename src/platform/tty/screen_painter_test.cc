#include "platform/tty/screen_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace qx {
namespace {

// An xterm-like terminal of 80 x 25, 256 colours.
class ScreenPainterTest : public testing::Test {
 protected:
  ScreenPainterTest() { painter.place(25, 80, 0, 0); }
  std::string paint(bool blinkOn = true) { return painter.paint(console, blinkOn); }

  TerminalCaps caps = TerminalCaps::ansi();
  Presentation presentation{ColorMode::sixteen, false, true};
  ScreenPainter painter{caps, presentation};
  Console console;
};

TEST_F(ScreenPainterTest, TheFirstPaintClearsAndDrawsEveryCellWithTheCursorHidden) {
  console.print(1, 1, 11, 0, "\xDA\xC4");
  std::string out = paint();
  // A reset, the clear, the colours and the first cell, ┌.
  EXPECT_TRUE(out.starts_with("\x1b[m\x1b[H\x1b[2J\x1b[96m\x1b[40m\xE2\x94\x8C\xE2\x94\x80"))
      << out;
  EXPECT_TRUE(out.ends_with("\x1b[?25l"));
  EXPECT_EQ(paint(), "") << "nothing changed, nothing sent";
}

TEST_F(ScreenPainterTest, AClockTickSendsTheDigitAndAMoveToIt) {
  console.print(4, 66, 0, 7, " 10:00:58 ");
  console.print(25, 1, 11, 0, "x");  // the first paint ends elsewhere
  paint();
  console.print(4, 66, 0, 7, " 10:00:59 ");
  EXPECT_EQ(paint(), "\x1b[4;74H\x1b[30m\x1b[47m9");
  // The attributes are still set and the cursor stands next to the digit.
  console.print(4, 66, 0, 7, " 10:01:00 ");
  EXPECT_EQ(paint(), "\x1b[4D1:00") << "the colon between is written, not moved over";
  console.print(4, 66, 0, 7, " 10:01:01 ");
  EXPECT_EQ(paint(), "\b1");
}

TEST_F(ScreenPainterTest, OnlyTheCellsThatChangedAreSentAgain) {
  console.print(12, 48, 11, 1, " 1  2  3 ");
  paint();
  console.print(12, 48, 11, 1, " 1 ");
  console.print(12, 51, 30, 1, " 2 ");  // today moves to the 2nd, blinking
  EXPECT_EQ(paint(), "\x1b[12;51H\x1b[5m\x1b[93m\x1b[44m 2 ") << "its blanks blink too";
  console.print(12, 51, 11, 1, " 2 ");
  EXPECT_EQ(paint(), "\b\b\b\x1b[m\x1b[96m\x1b[44m 2 ") << "blink off takes a reset";
}

TEST_F(ScreenPainterTest, ASoftBlinkSwitchesTheBlinkingCellsToTheirBackground) {
  presentation.softBlink = true;
  console.print(12, 48, 30, 1, "15");
  console.print(4, 66, 0, 7, " 10:00:00 ");
  paint(true);
  EXPECT_EQ(painter.softBlinking(), 2);
  EXPECT_EQ(paint(false), "\x1b[12;48H\x1b[34m\x1b[44m15");
  EXPECT_EQ(paint(true), "\b\b\x1b[93m15");
  console.print(12, 48, 14, 1, "15");
  paint(true);
  EXPECT_EQ(painter.softBlinking(), 0);
  EXPECT_EQ(paint(false), "") << "nothing blinks any more";
}

TEST_F(ScreenPainterTest, TheCursorIsShownWhereTheConsoleHasIt) {
  paint();
  console.locate(22, 30);
  console.showCursor(true);
  EXPECT_EQ(paint(), "\x1b[22;30H\x1b[?25h");
  console.showCursor(false);
  EXPECT_EQ(paint(), "\x1b[?25l");
}

TEST_F(ScreenPainterTest, ALargerTerminalShowsTheScreenCentred) {
  painter.place(31, 100, 3, 10);
  console.print(1, 1, 7, 0, "A");
  paint();
  console.print(1, 1, 7, 0, "B");
  EXPECT_EQ(paint(), "\x1b[4;11HB");
}

TEST_F(ScreenPainterTest, TheSizeNoticeAndLeaving) {
  painter.place(20, 60, 0, 0);
  EXPECT_EQ(painter.notice("Needs 80 x 25"),
            "\x1b[m\x1b[H\x1b[2J\x1b[11;24HNeeds 80 x 25\x1b[?25l");
  EXPECT_EQ(painter.leave(), "\x1b[20;1H\x1b[K\x1b[?25h");
  painter.place(25, 80, 0, 0);
  EXPECT_EQ(paint().substr(0, 12), "\x1b[H\x1b[2J\x1b[37m") << "all of it again, after the notice";
}

}  // namespace
}  // namespace qx
