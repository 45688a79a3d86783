#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

// The title heading's field: prompt at column 18, field column 25, text
// cells 26 to 61.
constexpr int kRow = 22;
constexpr int kField = 25;
constexpr int kWidth = 36;

// The title heading's label and field, as the title command draws them.
constexpr FormatToggleOptions kTitleToggle{.row = 20,
                                           .labelColumn = 0,
                                           .label = kNotice,
                                           .key = kHighlight,
                                           .value = kFieldAccent,
                                           .cleared = Color::black};

LineEditOptions titleField(std::string_view initial = " ", FormatStart start = FormatStart::on,
                           bool showFormatState = true) {
  return {.row = kRow,
          .promptColumn = 0,
          .width = kWidth,
          .prompt = "Title: ",
          .promptStyle = kHighlight,
          .fieldStyle = qx::kField,
          .formatStart = start,
          .upperCaseOnly = false,
          .initialText = initial,
          .showFormatState = showFormatState,
          .indicatorRow = 20,
          .insertIndicatorColumn = 60};
}

std::string shownText(const Console& c) {
  std::string t = textAt(c, kRow, kField + 1, kWidth);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

class LineEditorTest : public ::testing::Test {
 protected:
  LineEditResult editTitle(std::string_view initial = " ") {
    ed.drawFormatToggle(kTitleToggle);
    return ed.editLine(titleField(initial));
  }
  int beeps(std::size_t from = 0) const {
    int n = 0;
    for (auto [hz, ticks] : hp.speaker.tones(from)) n += hz == 125 && ticks == 2;
    return n;
  }

  HeadlessPlatform hp{"1993-11-11 09:00:00"};
  LineEditor ed{hp.console, hp.keyboard, hp.speaker};
};

struct Finished {
  std::string_view keys;
  LineEditEnd end;
  // The text the edit returns and the field shows; for an end that drops the
  // text, what the field shows instead.
  std::string_view shown;
};

TEST_F(LineEditorTest, WholeEditsReturnTheNormalisedTextOrHowTheyEnded) {
  const Finished cases[] = {
      {"my new calendar<Enter>", LineEditEnd::enter, "My New Calendar"},
      {"mr o'neil<Enter>", LineEditEnd::enter, "Mr O'neil"},
      {"a-b \"c<Enter>", LineEditEnd::enter, "A-B \"C"},
      {"  my  new   cal  <Enter>", LineEditEnd::enter, "My New Cal"},
      {"<Enter>", LineEditEnd::enter, ""},
      {"ab<Backspace><Backspace><Enter>", LineEditEnd::enter, ""},
      {"a<Left><Del><Enter>", LineEditEnd::enterOnEmpty, "EK13"},
      {"abc<Esc><Enter>", LineEditEnd::enterOnEmpty, "EK13"},
      {"abc<Esc><Esc>", LineEditEnd::escape, "EK27"},
      {"abc<Esc>x<Esc>", LineEditEnd::escape, "EK27"},
      {"abc<Tab>", LineEditEnd::tab, "EK9"},
      {"<Alt-F>my new<Enter>", LineEditEnd::enter, "my new"},
      // A text that spells a key code is still a text.
      {"<Alt-F>EK27<Enter>", LineEditEnd::enter, "EK27"},
      {"calendar<F7><Ins>x<Enter>", LineEditEnd::enter, "Xcalendar"},
      {"my calendar<F7><Right><Right><Del><Enter>", LineEditEnd::enter, "Mycalendar"},
      {"my calendar<F7><Right><Right><Right><Del><Enter>", LineEditEnd::enter, "My Alendar"},
  };
  for (const Finished& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessPlatform fresh{"1993-11-11 09:00:00"};
    LineEditor editor{fresh.console, fresh.keyboard, fresh.speaker};
    fresh.keyboard.keys(c.keys);
    LineEditResult r = editor.editLine(titleField());
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.text, takesText(c.end) ? c.shown : "");
    EXPECT_TRUE(fresh.keyboard.scriptDone());
    // The field shows what the edit produced, the key codes included.
    EXPECT_EQ(shownText(fresh.console), c.shown);
    EXPECT_FALSE(fresh.console.cursorVisible());
  }
}

// One row: the field starts with `start` and the cursor on cell p; after
// `keys` it shows `shown` with the cursor on cell `after`.
struct Step {
  std::string_view start;
  int p;
  std::string_view keys;
  std::string_view shown;
  int after;
  int beeps = 0;
};

void runSteps(const std::vector<Step>& steps, bool formatOn) {
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.start) + " | p=" + std::to_string(s.p) + " | " +
                 std::string(s.keys));
    HeadlessPlatform hp{"1993-11-11 09:00:00"};
    LineEditor ed{hp.console, hp.keyboard, hp.speaker};
    hp.keyboard.keys("<F7>");
    for (int i = 1; i < s.p; ++i) hp.keyboard.keys("<Right>");
    hp.keyboard.keys(s.keys);
    std::string shown;
    int cursor = 0;
    hp.keyboard.checkpoint([&] {
      shown = shownText(hp.console);
      cursor = hp.console.column() - kField;
    });
    hp.keyboard.keys("<Esc><Esc>");
    ed.editLine(titleField(s.start, formatOn ? FormatStart::on : FormatStart::off, false));
    EXPECT_EQ(shown, s.shown);
    EXPECT_EQ(cursor, s.after);
    int beeps = 0;
    for (auto [hz, ticks] : hp.speaker.tones()) beeps += hz == 125 && ticks == 2;
    EXPECT_EQ(beeps, s.beeps);
  }
}

TEST(LineEditorRules, TypingWithFormatOn) {
  runSteps(
      {
          // Overwrite: a blank makes the next character a word start.
          {"Mycalendar", 3, " ", "My Alendar", 4},
          {"My", 3, "x", "Myx", 4},
          {"My", 3, " -a\"b'c", "My -A\"B'c", 10},
          {"", 1, "x", "X", 2},
          // Insert at the front: the old first letter is no longer a start.
          {"Calendar", 1, "<Ins>x", "Xcalendar", 2},
          {"AB", 1, "<Ins>x", "Xab", 2},
          {" A", 1, "<Ins>x", "X A", 2},
          {"Calendar", 1, "<Ins> ", " Calendar", 2},
          // Insert inside: word starts move with the blanks.
          {"Mycalendar", 3, "<Ins> ", "My Calendar", 4},
          {"My Calendar", 4, "<Ins>x", "My Xcalendar", 5},
          {"My Calendar", 5, "<Ins>x", "My Cxalendar", 6},
      },
      true);
}

TEST(LineEditorRules, TypingWithFormatOff) {
  runSteps(
      {
          {"my", 3, "X y", "myX y", 6},
          {"abc", 2, "Z", "aZc", 3},
          {"abc", 1, "<Ins>Z", "Zabc", 2},
          {"abc", 3, "<Ins> ", "ab c", 4},
      },
      false);
}

TEST(LineEditorRules, BackspaceAndDel) {
  runSteps(
      {
          {"abc", 4, "<Backspace>", "ab", 3},
          {"abc", 3, "<Backspace>", "ac", 2},
          {"abc", 2, "<Backspace>", "bc", 1},
          {"a", 2, "<Backspace>", "", 1},
          {"abc", 1, "<Backspace>", "abc", 1, 1},
          {"My Calendar", 3, "<Del>", "Mycalendar", 3},
          {"My Calendar", 4, "<Del>", "My Alendar", 4},
          {"My Calendar", 6, "<Del>", "My Caendar", 6},
          {"My Calendar", 1, "<Del>", "Y Calendar", 1},
          {"My Calendar", 11, "<Del>", "My Calenda", 11},
          {"My Calendar", 12, "<Del>", "My Calendar", 12, 1},
          {"x", 1, "<Del>", "", 1},
          // At the front Del removes the first character, which an empty
          // field lacks: nothing happens, and it is no refusal either.
          {"", 1, "<Del>", "", 1},
      },
      true);
  runSteps(
      {
          {"My Calendar", 3, "<Del>", "MyCalendar", 3},
          {"My Calendar", 4, "<Del>", "My alendar", 4},
          {"my calendar", 1, "<Del>", "y calendar", 1},
      },
      false);
}

TEST(LineEditorRules, CursorKeysInsertModeAndRefusals) {
  runSteps(
      {
          {"abc", 2, "<Esc>", "", 1},
          {"abc", 3, "<F7>", "abc", 1},
          {"abc", 1, "<F8>", "abc", 4},
          {"ab", 3, " <F7><F8>", "ab", 3},
          {"abc", 1, "<Left>", "abc", 1, 1},
          {"abc", 4, "<Right>", "abc", 4, 1},
          {"abc", 4, "<Left><Left>", "abc", 2},
          {" ", 1, "<Ins>", "", 1, 1},
          {"abc", 4, "<Ins>", "abc", 4, 1},
          {"abc", 1, "<Up><Down><Home><End><PgUp><PgDn><F1><F5><F9><F10><F11>", "abc", 1, 11},
          {"abc", 1, "<Ctrl-C><Ctrl-A>", "abc", 1, 2},
      },
      true);
}

TEST_F(LineEditorTest, TheInsertIndicatorFollowsTheModeAndLeavesWithTheCursorPastTheEnd) {
  hp.keyboard.keys("abc<Left><Ins>");
  hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(hp.console, 20, 60, "Ins", {lightCyan, black}));
  });
  hp.keyboard.keys("<Right>");
  hp.keyboard.checkpoint(
      [&] { EXPECT_TRUE(screenHas(hp.console, 20, 60, "     ", Background{black})); });
  // Insert mode went off by itself: this x overwrites instead of shifting.
  hp.keyboard.keys("<Left>x<Enter>");
  EXPECT_EQ(editTitle().text, "Abx");
}

TEST_F(LineEditorTest, TheFieldNeverGrowsPastItsWidth) {
  // Overwrite: the 36th key is not stored, the edit ends on it.
  hp.keyboard.keys(std::string(36, 'a'));
  LineEditResult r = editTitle();
  EXPECT_EQ(r.end, LineEditEnd::full);
  EXPECT_EQ(r.text, "A" + std::string(34, 'a'));
  EXPECT_TRUE(hp.keyboard.scriptDone());

  // Insert: a full text of 36 ends the edit on the next key.
  hp.console.print(kRow, 63, 15, 1, "\xB3");
  std::string start = std::string(35, 'b');
  hp.keyboard.keys("<F7><Right><Ins> ");
  hp.keyboard.checkpoint([&] {
    EXPECT_EQ(shownText(hp.console), "b B" + std::string(33, 'b'));
    // The wipe after the shifted text stops at the field's closing blank.
    EXPECT_TRUE(screenHas(hp.console, kRow, 62, " \xE2\x94\x82"));
    EXPECT_EQ(hp.console.at(kRow, 63).fg, number(white));
  });
  hp.keyboard.keys("z");
  r = editTitle(start);
  EXPECT_EQ(r.end, LineEditEnd::full);
  EXPECT_EQ(r.text, "b B" + std::string(33, 'b'));
}

TEST_F(LineEditorTest, TheFormatStateShowsBesideItsLabelAndOutlivesTheEdit) {
  // Before the first edit the state is unset and shows as nothing.
  ed.drawFormatToggle(kTitleToggle);
  EXPECT_TRUE(screenHas(hp.console, 20, 24, "Format Text <", {lightCyan, black}));
  EXPECT_TRUE(screenHas(hp.console, 20, 37, "Alt-F", {yellow, black}));
  EXPECT_TRUE(screenHas(hp.console, 20, 42, "> Toggle = ", {lightCyan, black}));
  EXPECT_TRUE(screenHas(hp.console, 20, 53, "  ", {red, lightGray}));
  EXPECT_EQ(ed.formatIndicator().valueColumn, 53);

  hp.keyboard.keys("<Alt-F>");
  hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(hp.console, 20, 53, " OFF ", {red, lightGray}));
  });
  hp.keyboard.keys("<Alt-F>");
  hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(hp.console, 20, 53, " ON ", {red, lightGray}));
  });
  hp.keyboard.keys("<Alt-F><Enter>");
  editTitle();
  EXPECT_TRUE(screenHas(hp.console, 22, 18, "Title: ", {yellow, black}));
  EXPECT_TRUE(screenHas(hp.console, 22, 25, std::string(38, ' '), {black, lightGray}));
  EXPECT_FALSE(ed.formatOn());
  EXPECT_EQ(beeps(), 0);

  // An edit may keep the state of the last edit.
  hp.keyboard.keys("ab<Enter>");
  EXPECT_EQ(ed.editLine(titleField(" ", FormatStart::keep)).text, "ab");
  // The title command switches it on again at its start.
  hp.keyboard.keys("ab<Enter>");
  EXPECT_EQ(editTitle().text, "Ab");
}

TEST_F(LineEditorTest, CapitalsOnlyRefusesAltF) {
  hp.keyboard.keys("<Alt-F>ab c<Enter>");
  LineEditResult r = ed.editLine({.row = kRow,
                                  .promptColumn = 10,
                                  .width = 8,
                                  .prompt = "",
                                  .promptStyle = kHighlight,
                                  .fieldStyle = qx::kField,
                                  .formatStart = FormatStart::off,
                                  .upperCaseOnly = true,
                                  .initialText = " ",
                                  .showFormatState = false,
                                  .indicatorRow = 20,
                                  .insertIndicatorColumn = 60});
  EXPECT_EQ(r.text, "AB C");
  EXPECT_EQ(beeps(), 1);
  // No prompt: the field column is the prompt column.
  EXPECT_TRUE(screenHas(hp.console, kRow, 11, "AB C", {black, lightGray}));
}

// Any key sequence at all: the text stays within its cells and every index
// the rules touch exists (the sanitizer build turns a stray one into a
// failure). A fixed seed keeps it the same run every time.
TEST(LineEditorRules, NoKeySequenceBreaksTheField) {
  const std::vector<std::string_view> keys = {
      "a",     "B",     " ",      "-",       "\"",   "<Backspace>", "<Esc>",   "<Char-200>",
      "<Ins>", "<Del>", "<Left>", "<Right>", "<F7>", "<F8>",        "<Alt-F>",
  };
  std::uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int run = 0; run < 300; ++run) {
    HeadlessPlatform hp{"1993-11-11 09:00:00"};
    LineEditor ed{hp.console, hp.keyboard, hp.speaker};
    int width = 1 + static_cast<int>(next() % 8);
    for (int i = 0; i < 60; ++i) hp.keyboard.keys(keys[next() % keys.size()]);
    hp.keyboard.keys("<Enter>");
    LineEditResult r;
    try {
      r = ed.editLine({.row = kRow,
                       .promptColumn = 0,
                       .width = width,
                       .prompt = "T: ",
                       .promptStyle = kHighlight,
                       .fieldStyle = qx::kField,
                       .formatStart = FormatStart::on,
                       .upperCaseOnly = false,
                       .initialText = "x y",
                       .showFormatState = false,
                       .indicatorRow = 20,
                       .insertIndicatorColumn = 60});
    } catch (const ScenarioEnded&) {
      continue;
    }
    EXPECT_LE(static_cast<int>(r.text.size()), width);
    // Nothing is drawn past the field's closing blank.
    int closing = (82 - (width + 5)) / 2 + 3 + width + 1;
    for (int c = closing + 1; c <= Console::kColumns; ++c) {
      ASSERT_TRUE(screenHas(hp.console, kRow, c, " ", {lightGray, black}));
    }
  }
}

}  // namespace
}  // namespace qx
