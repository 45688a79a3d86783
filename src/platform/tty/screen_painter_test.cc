#include "platform/tty/screen_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/screen_dump.h"

namespace qx {
namespace {

// A terminal of 80 columns that follows what the painter sends, as far as the
// escapes of TerminalCaps::ansi() go: the cursor, the colours and blink, and
// which cells the last bytes wrote.
class Terminal {
 public:
  struct Shown {
    std::string glyph = " ";
    int fg = -1, bg = -1;
    bool blink = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  explicit Terminal(int rows) : cells_(static_cast<std::size_t>(rows)) {}

  void feed(std::string_view bytes) {
    written.clear();
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = bytes.find_first_of("HJGDCmKhl", i + 2);
        escape(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (b == '\b') {
        --column_;
        ++i;
      } else {
        std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        Shown& cell =
            cells_.at(static_cast<std::size_t>(row_)).at(static_cast<std::size_t>(column_));
        cell = {std::string(bytes.substr(i, n)), fg_, bg_, blink_};
        written.insert({row_ + 1, column_ + 1});
        column_ = std::min(column_ + 1, 79);
        i += n;
      }
    }
  }

  // Row r (from 1) as UTF-8.
  std::string text(int r) const {
    std::string out;
    for (const Shown& c : cells_.at(static_cast<std::size_t>(r - 1))) out += c.glyph;
    return out;
  }
  const Shown& at(int r, int c) const {
    return cells_.at(static_cast<std::size_t>(r - 1)).at(static_cast<std::size_t>(c - 1));
  }
  std::pair<int, int> cursor() const { return {row_ + 1, column_ + 1}; }

  std::set<std::pair<int, int>> written;  // (row, column) from 1, by the last feed
  bool cursorShown = true;

 private:
  void escape(std::string_view params, char final) {
    std::vector<int> n;
    bool privateMode = params.starts_with("?");
    if (privateMode) params.remove_prefix(1);
    for (std::size_t at = 0; at <= params.size();) {
      std::size_t semi = std::min(params.find(';', at), params.size());
      n.push_back(semi == at ? 0 : std::stoi(std::string(params.substr(at, semi - at))));
      at = semi + 1;
    }
    auto arg = [&](std::size_t k, int otherwise) {
      return k < n.size() && n[k] != 0 ? n[k] : otherwise;
    };
    switch (final) {
      case 'H':
        row_ = arg(0, 1) - 1;
        column_ = arg(1, 1) - 1;
        break;
      case 'J':
        for (auto& row : cells_) row.fill(Shown{});
        break;
      case 'G':
        column_ = arg(0, 1) - 1;
        break;
      case 'D':
        column_ -= arg(0, 1);
        break;
      case 'C':
        column_ += arg(0, 1);
        break;
      case 'h':
      case 'l':
        if (privateMode && n[0] == 25) cursorShown = final == 'h';
        break;
      case 'm':
        for (int v : n) {
          if (v == 0) fg_ = bg_ = -1, blink_ = false;
          if (v == 5) blink_ = true;
          if (v >= 30 && v <= 37) fg_ = v - 30;
          if (v >= 90 && v <= 97) fg_ = v - 90 + 8;
          if (v >= 40 && v <= 47) bg_ = v - 40;
          if (v >= 100 && v <= 107) bg_ = v - 100 + 8;
        }
        break;
      default:
        break;
    }
  }

  std::vector<std::array<Shown, 80>> cells_;
  int row_ = 0, column_ = 0;
  int fg_ = -1, bg_ = -1;
  bool blink_ = false;
};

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
  EXPECT_TRUE(out.starts_with("\x1b[m\x1b[H\x1b[2J\x1b[96;40m\xE2\x94\x8C\xE2\x94\x80")) << out;
  EXPECT_TRUE(out.ends_with("\x1b[?25l"));
  EXPECT_EQ(paint(), "") << "nothing changed, nothing sent";
}

TEST_F(ScreenPainterTest, AClockTickSendsTheDigitAndAMoveToIt) {
  console.print(4, 66, 0, 7, " 10:00:58 ");
  console.print(25, 1, 11, 0, "x");  // the first paint ends elsewhere
  paint();
  console.print(4, 66, 0, 7, " 10:00:59 ");
  EXPECT_EQ(paint(), "\x1b[4;74H\x1b[30;47m9");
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
  EXPECT_EQ(paint(), "\x1b[12;51H\x1b[5;93;44m 2 ") << "its blanks blink too";
  console.print(12, 51, 11, 1, " 2 ");
  EXPECT_EQ(paint(), "\b\b\b\x1b[0;96;44m 2 ") << "blink off takes a reset";
}

TEST_F(ScreenPainterTest, ASoftBlinkSwitchesTheBlinkingCellsToTheirBackground) {
  presentation.softBlink = true;
  console.print(12, 48, 30, 1, "15");
  console.print(4, 66, 0, 7, " 10:00:00 ");
  paint(true);
  EXPECT_EQ(painter.softBlinking(), 2);
  EXPECT_EQ(paint(false), "\x1b[12;48H\x1b[34;44m15");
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

// After a stop and continue or a failed write the terminal may show the
// cursor whatever was sent before, so the next paint says again what it wants.
TEST_F(ScreenPainterTest, AfterForgettingTheCursorIsHiddenOrShownAgain) {
  paint();
  painter.forget();
  std::string out = paint();
  EXPECT_TRUE(out.starts_with("\x1b[m\x1b[H\x1b[2J")) << "the whole screen again";
  EXPECT_TRUE(out.ends_with("\x1b[?25l")) << out;

  console.locate(22, 30);
  console.showCursor(true);
  paint();
  painter.forget();
  EXPECT_TRUE(paint().ends_with("\x1b[22;30H\x1b[?25h"));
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
  EXPECT_EQ(painter.notice({"Needs 80 x 25"}),
            "\x1b[m\x1b[H\x1b[2J\x1b[11;24HNeeds 80 x 25\x1b[?25l");
  EXPECT_EQ(painter.notice({"Needs", "80 x 25"}), "\x1b[H\x1b[2J\x1b[10;28HNeeds\x1b[11;27H80 x 25")
      << "lines one under the other, centred each";
  EXPECT_EQ(painter.leave(), "\x1b[20H\x1b[K\x1b[?25h");
  painter.place(25, 80, 0, 0);
  EXPECT_EQ(paint().substr(0, 9), "\x1b[H\x1b[2J\x1b[") << "all of it again, after the notice";
}

// A screen like the main screen: a frame, a label on every row inside it,
// and the blank rows 6, 7, 19 and 20, 6 and 7 alike, 19 and 20 alike.
void drawFramedScreen(Console& console) {
  console.setColors(11, 0);
  console.clear();
  console.print(1, 1, 11, 0, "\xDA" + std::string(77, '\xC4') + "\xBF");
  for (int r = 2; r <= 24; ++r) {
    console.print(r, 1, 11, 0, "\xB3");
    console.print(r, 79, 11, 0, "\xB3");
    if (r != 6 && r != 7 && r != 19 && r != 20) {
      console.print(r, 3, 14, 1, "this is row " + std::to_string(r));
    }
  }
  console.print(25, 1, 11, 0, "\xC0" + std::string(77, '\xC4') + "\xD9");
}

// 24 rows: the terminal shows the console without the row left out, and
// after every paint its picture is the one a paint from scratch would give.
class ShortTerminalTest : public ScreenPainterTest {
 protected:
  ShortTerminalTest() {
    painter.place(24, 80, 0, 0);
    drawFramedScreen(console);
  }

  // Paints, feeds the bytes to the terminal and checks its picture.
  void paintAndCheck(int leftOut) {
    term.feed(paint());
    ASSERT_EQ(painter.leftOut(), leftOut);
    for (int t = 1; t <= 24; ++t) {
      ASSERT_EQ(term.text(t), rowText(console, t < leftOut ? t : t + 1)) << "terminal row " << t;
    }
    for (int t = 1; t <= 24; ++t) {
      for (int c = 1; c <= Console::kColumns; ++c) {
        Look look = lookOf(console.at(t < leftOut ? t : t + 1, c), presentation);
        const Terminal::Shown& shown = term.at(t, c);
        ASSERT_TRUE(shown.fg == look.fg && shown.bg == look.bg && shown.blink == look.blink)
            << "the colours of terminal row " << t << ", column " << c;
      }
    }
  }
  // The terminal's rows whose cells the last paint wrote.
  std::set<int> rowsWritten() const {
    std::set<int> rows;
    for (auto [r, c] : term.written) rows.insert(r);
    return rows;
  }

  Terminal term{24};
};

TEST_F(ShortTerminalTest, TheRowsBelowTheRowLeftOutStandOneHigherAndSoDoesTheCursor) {
  paintAndCheck(6);
  EXPECT_EQ(term.text(6), rowText(console, 7)) << "the main screen's twin blank rows";
  // A change below the row left out is sent one row higher, as before in
  // as few bytes as the terminal allows.
  console.print(22, 3, 14, 1, "THIS");
  EXPECT_EQ(paint(), "\x1b[21;3H\x1b[93;44mTHIS");
  console.print(4, 3, 14, 1, "THIS");
  EXPECT_EQ(paint(), "\x1b[4;3HTHIS");
  console.locate(22, 30);
  console.showCursor(true);
  term.feed(paint());
  EXPECT_EQ(term.cursor(), std::make_pair(21, 30));
  EXPECT_TRUE(term.cursorShown);
}

TEST_F(ShortTerminalTest, AnotherRowLeftOutRewritesOnlyTheCellsThatNowShowOtherwise) {
  paintAndCheck(6);
  // A notice on row 7 parts the twins 6 and 7: 19 goes instead, and rows 6
  // to 18 of the terminal show the console's rows 6 to 18 now, not 7 to 19.
  // Row 6 shows the same blanks as before, the frame stays, and so do the
  // rows above and below.
  console.print(7, 20, 15, 4, "A NOTICE");
  paintAndCheck(19);
  std::set<int> moved;
  for (int t = 7; t <= 18; ++t) moved.insert(t);
  EXPECT_EQ(rowsWritten(), moved);
  for (auto [r, c] : term.written) EXPECT_TRUE(c > 1 && c < 79) << r << "," << c;
  // With the notice gone, 6 and 7 are twins again, but so are still 19 and
  // 20: row 19 stays out and only the notice's cells are written.
  console.print(7, 20, 11, 0, "        ");
  paintAndCheck(19);
  EXPECT_EQ(rowsWritten(), std::set<int>{7});
  EXPECT_EQ(term.written.size(), 8U);
}

TEST_F(ShortTerminalTest, ARowLeftOutThatHasNoTwinTakesNothingElseWithIt) {
  for (int r : {6, 7, 20}) console.print(r, 3, 14, 1, "this is row " + std::to_string(r));
  // Row 19 shows only the frame's sides: the least text of all.
  paintAndCheck(19);
  console.print(19, 3, 14, 1, "now row 19 has text");
  console.print(2, 3, 11, 0, std::string(76, ' '));
  paintAndCheck(2);
}

TEST_F(ShortTerminalTest, FromTwentyFourRowsToTwentyFiveAndBack) {
  paintAndCheck(6);
  painter.place(25, 80, 0, 0);
  Terminal tall(25);
  tall.feed(paint());
  EXPECT_EQ(painter.leftOut(), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(tall.text(r), rowText(console, r)) << r;
  painter.place(24, 80, 0, 0);
  term = Terminal(24);
  paintAndCheck(6);
}

TEST(SizeNotice, SaysHowToGetTwentyFiveRowsInWhatTheTerminalShows) {
  auto notice = sizeNotice(23, 80);
  ASSERT_GE(notice.size(), 3U);
  EXPECT_EQ(notice[0], "The calendar needs 80 x 25; this terminal is 80 x 23.");
  std::string all;
  for (const auto& line : notice) {
    EXPECT_LE(line.size(), 80U) << line;
    all += line + "\n";
  }
  EXPECT_NE(all.find("xterm -geometry 80x25"), std::string::npos) << all;
  EXPECT_NE(all.find("80 x 24"), std::string::npos) << all;
  struct Case {
    int rows, columns;
    std::vector<std::string> lines;
  } cases[] = {
      {20,
       60,
       {"The calendar needs 80 x 25; this terminal is 60 x 20.",
        "Make the window 80 x 25 (or 80 x 24)."}},
      {1, 60, {"The calendar needs 80 x 25; this terminal is 60 x 1."}},
      {10, 30, {"Needs 80 x 25, is 30 x 10"}},
      {5, 4, {"80 x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sizeNotice(c.rows, c.columns), c.lines) << c.columns;
}

}  // namespace
}  // namespace qx
