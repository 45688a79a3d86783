#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/headless/screen_dump.h"
#include "testkit/scenario.h"

namespace qx {
namespace {

// The title heading's field: prompt at column 18, field column 25, text
// cells 26 to 61.
constexpr int kRow = 22;
constexpr int kField = 25;
constexpr int kWidth = 36;

// Characters are typed as they stand; a name in angle brackets is one key
// ("<Del>", "<Alt-F>").
void script(HeadlessKeyboard& kb, std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '<' && keys.find('>', i) != std::string_view::npos &&
        keys.find('>', i) > i + 1) {
      auto end = keys.find('>', i);
      kb.press(keys.substr(i + 1, end - i - 1));
      i = end;
    } else {
      kb.press(Key::character(static_cast<std::uint8_t>(keys[i])));
    }
  }
}

std::string shownText(const Console& c) {
  std::string t = textAt(c, kRow, kField + 1, kWidth);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

class LineEditorTest : public ::testing::Test {
 protected:
  void editTitle(std::string_view initial = " ", int formatInitial = 1) {
    ed.drawFormatToggle(11, 0, 14, 0, 20, 0, 0, 4, 7);
    ed.editLine(14, 0, kRow, 0, kWidth, "Title: ", formatInitial, 0, 7, 0, initial, 1, 20, 60);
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
  std::string_view result;
  bool exitCode;
};

TEST_F(LineEditorTest, WholeEditsReturnTheNormalisedTextOrTheExitCode) {
  const Finished cases[] = {
      {"my new calendar<Enter>", "My New Calendar", false},
      {"mr o'neil<Enter>", "Mr O'neil", false},
      {"a-b \"c<Enter>", "A-B \"C", false},
      {"  my  new   cal  <Enter>", "My New Cal", false},
      {"<Enter>", "", false},
      {"ab<Backspace><Backspace><Enter>", "", false},
      {"a<Left><Del><Enter>", "EK13", true},
      {"abc<Esc><Enter>", "EK13", true},
      {"abc<Esc><Esc>", "EK27", true},
      {"abc<Esc>x<Esc>", "EK27", true},
      {"abc<Tab>", "EK9", true},
      {"<Alt-F>my new<Enter>", "my new", false},
      {"<Alt-F>EK27<Enter>", "EK27", false},
      {"calendar<F7><Ins>x<Enter>", "Xcalendar", false},
      {"my calendar<F7><Right><Right><Del><Enter>", "Mycalendar", false},
      {"my calendar<F7><Right><Right><Right><Del><Enter>", "My Alendar", false},
  };
  for (const Finished& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessPlatform fresh{"1993-11-11 09:00:00"};
    LineEditor editor{fresh.console, fresh.keyboard, fresh.speaker};
    script(fresh.keyboard, c.keys);
    editor.editLine(14, 0, kRow, 0, kWidth, "Title: ", 1, 0, 7, 0, " ", 1, 20, 60);
    EXPECT_EQ(editor.editorResult(), c.result);
    EXPECT_EQ(editor.endedWithExitCode(), c.exitCode);
    EXPECT_TRUE(fresh.keyboard.scriptDone());
    // The field shows what the edit produced, exit codes included.
    EXPECT_EQ(shownText(fresh.console), c.result);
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
    script(hp.keyboard, "<F7>");
    for (int i = 1; i < s.p; ++i) script(hp.keyboard, "<Right>");
    script(hp.keyboard, s.keys);
    std::string shown;
    int cursor = 0;
    hp.keyboard.checkpoint([&] {
      shown = shownText(hp.console);
      cursor = hp.console.column() - kField;
    });
    script(hp.keyboard, "<Esc><Esc>");
    ed.editLine(14, 0, kRow, 0, kWidth, "Title: ", formatOn ? 1 : 0, 0, 7, 0, s.start, 0, 20, 60);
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
  script(hp.keyboard, "abc<Left><Ins>");
  hp.keyboard.checkpoint([&] { EXPECT_TRUE(screenHas(hp.console, 20, 60, "Ins", 11, 0)); });
  script(hp.keyboard, "<Right>");
  hp.keyboard.checkpoint([&] { EXPECT_TRUE(screenHas(hp.console, 20, 60, "     ", -1, 0)); });
  // Insert mode went off by itself: this x overwrites instead of shifting.
  script(hp.keyboard, "<Left>x<Enter>");
  editTitle();
  EXPECT_EQ(ed.editorResult(), "Abx");
}

TEST_F(LineEditorTest, TheFieldNeverGrowsPastItsWidth) {
  // Overwrite: the 36th key is not stored, the edit ends on it.
  script(hp.keyboard, std::string(36, 'a'));
  editTitle();
  EXPECT_EQ(ed.editorResult(), "A" + std::string(34, 'a'));
  EXPECT_TRUE(hp.keyboard.scriptDone());

  // Insert: a full text of 36 ends the edit on the next key.
  hp.console.print(kRow, 63, 15, 1, "\xB3");
  std::string start = std::string(35, 'b');
  script(hp.keyboard, "<F7><Right><Ins> ");
  hp.keyboard.checkpoint([&] {
    EXPECT_EQ(shownText(hp.console), "b B" + std::string(33, 'b'));
    // The wipe after the shifted text stops at the field's closing blank.
    EXPECT_TRUE(screenHas(hp.console, kRow, 62, " \xE2\x94\x82", -1, -1));
    EXPECT_EQ(hp.console.at(kRow, 63).fg, 15);
  });
  script(hp.keyboard, "z");
  editTitle(start);
  EXPECT_EQ(ed.editorResult(), "b B" + std::string(33, 'b'));
}

TEST_F(LineEditorTest, TheFormatStateShowsBesideItsLabelAndOutlivesTheEdit) {
  // Before the first edit the state is unset and shows as nothing.
  ed.drawFormatToggle(11, 0, 14, 0, 20, 0, 0, 4, 7);
  EXPECT_TRUE(screenHas(hp.console, 20, 24, "Format Text <", 11, 0));
  EXPECT_TRUE(screenHas(hp.console, 20, 37, "Alt-F", 14, 0));
  EXPECT_TRUE(screenHas(hp.console, 20, 42, "> Toggle = ", 11, 0));
  EXPECT_TRUE(screenHas(hp.console, 20, 53, "  ", 4, 7));
  EXPECT_EQ(ed.formatIndicator().valueColumn, 53);

  script(hp.keyboard, "<Alt-F>");
  hp.keyboard.checkpoint([&] { EXPECT_TRUE(screenHas(hp.console, 20, 53, " OFF ", 4, 7)); });
  script(hp.keyboard, "<Alt-F>");
  hp.keyboard.checkpoint([&] { EXPECT_TRUE(screenHas(hp.console, 20, 53, " ON ", 4, 7)); });
  script(hp.keyboard, "<Alt-F><Enter>");
  editTitle();
  EXPECT_TRUE(screenHas(hp.console, 22, 18, "Title: ", 14, 0));
  EXPECT_TRUE(screenHas(hp.console, 22, 25, std::string(38, ' '), 0, 7));
  EXPECT_EQ(ed.formatTextOn(), "OFF");
  EXPECT_EQ(beeps(), 0);

  // A value other than 0 or 1 keeps the state of the last edit.
  script(hp.keyboard, "ab<Enter>");
  ed.editLine(14, 0, kRow, 0, kWidth, "Title: ", 2, 0, 7, 0, " ", 1, 20, 60);
  EXPECT_EQ(ed.editorResult(), "ab");
  // The title command switches it on again at its start.
  script(hp.keyboard, "ab<Enter>");
  editTitle();
  EXPECT_EQ(ed.editorResult(), "Ab");
}

TEST_F(LineEditorTest, CapitalsOnlyRefusesAltF) {
  script(hp.keyboard, "<Alt-F>ab c<Enter>");
  ed.editLine(14, 0, kRow, 10, 8, "", 0, 0, 7, 1, " ", 0, 20, 60);
  EXPECT_EQ(ed.editorResult(), "AB C");
  EXPECT_EQ(beeps(), 1);
  // No prompt: the field column is the prompt column.
  EXPECT_TRUE(screenHas(hp.console, kRow, 11, "AB C", 0, 7));
}

// Any key sequence at all: the text stays within its cells and every index
// the rules touch exists (the sanitizer build turns a stray one into a
// failure). A fixed seed keeps it the same run every time.
TEST(LineEditorRules, NoKeySequenceBreaksTheField) {
  const std::vector<Key> keys = {
      Key::character('a'),       Key::character('B'),        Key::character(' '),
      Key::character('-'),       Key::character('"'),        Key::character(ch::kBackspace),
      Key::character(ch::kEsc),  Key::character(200),        Key::extended(scan::kIns),
      Key::extended(scan::kDel), Key::extended(scan::kLeft), Key::extended(scan::kRight),
      Key::extended(scan::kF7),  Key::extended(scan::kF8),   Key::extended(scan::kAltF),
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
    for (int i = 0; i < 60; ++i) hp.keyboard.press(keys[next() % keys.size()]);
    hp.keyboard.press("Enter");
    try {
      ed.editLine(14, 0, kRow, 0, width, "T: ", 1, 0, 7, 0, "x y", 0, 20, 60);
    } catch (const ScenarioEnded&) {
      continue;
    }
    if (!ed.endedWithExitCode()) {
      EXPECT_LE(static_cast<int>(ed.editorResult().size()), width);
    }
    // Nothing is drawn past the field's closing blank.
    int closing = (82 - (width + 5)) / 2 + 3 + width + 1;
    for (int c = closing + 1; c <= Console::kColumns; ++c) {
      ASSERT_EQ(hp.console.at(kRow, c), (Cell{' ', 7, 0})) << "column " << c;
    }
  }
}

}  // namespace
}  // namespace qx
