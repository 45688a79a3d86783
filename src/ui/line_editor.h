// A one-line text field edited in place, with insert and overwrite modes and
// the optional "Format Text" capitalisation of word starts. The edit ends with
// Enter, Tab, a second Esc or a full field, and says which of these it was
// beside the text it produced: a typed text never stands for an end.
//
// The field owns no clock: it waits for keys by polling the keyboard with a
// timeout, and nothing else runs while it waits. The Format state outlives an
// edit (the title command finds it as the user left it); everything else is
// per edit.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colors.h"

namespace qx {

// Where and in what colours the Format label goes.
struct FormatToggleOptions {
  int row = 0;
  int labelColumn = 0;  // 0 means 24
  Style label = kNotice;
  Style key = kHighlight;      // of "Alt-F"
  Style value = kFieldAccent;  // of the state, " ON " or " OFF "
  // The background the editor blanks the state and the insert indicator on.
  Color cleared = Color::black;
};

// Where drawFormatToggle put the Format state, so that editLine can refresh
// it on Alt-F.
struct FormatIndicator {
  int row = 0;
  int valueColumn = 0;
  Color valueColor = Color::black;
  Color cleared = Color::black;
};

// How an edit sets the Format state at its start.
enum class FormatStart { on, off, keep };

struct LineEditOptions {
  int row = 0;
  int promptColumn = 0;     // 0 centres prompt and field on the row
  int width = 0;            // text cells, the longest text the field holds
  std::string_view prompt;  // an empty prompt writes nothing
  Style promptStyle = kHighlight;
  Style fieldStyle = kField;
  FormatStart formatStart = FormatStart::keep;
  // Every typed character in capitals, and Alt-F refused.
  bool upperCaseOnly = false;
  // Trailing blanks are dropped. A single blank is the empty field, on which
  // Enter gives the empty text; an empty start is a field already emptied.
  std::string_view initialText = " ";
  // Show the Format state where drawFormatToggle put it, and keep it current.
  bool showFormatState = false;
  int indicatorRow = 0;  // where "Ins" shows while insert mode is on
  int insertIndicatorColumn = 0;
};

enum class LineEditEnd {
  enter,         // Enter on a text, or on the field's single blank
  full,          // a key on the last cell, on a full text in insert mode, or F8 past the end
  enterOnEmpty,  // Enter on an empty field: Esc or Del emptied it, or it started so
  tab,           // whatever was typed is dropped
  escape,        // Esc a second time
};

// Enter and a full field take the text; the other ends drop it.
constexpr bool takesText(LineEditEnd end) {
  return end == LineEditEnd::enter || end == LineEditEnd::full;
}

struct LineEditResult {
  LineEditEnd end = LineEditEnd::enter;
  // Normalised (no leading, trailing or doubled blanks) when the end takes
  // the text, empty otherwise.
  std::string text;
};

class LineEditor {
 public:
  LineEditor(Console& console, Keyboard& keyboard, Speaker& speaker)
      : console_(console), keyboard_(keyboard), speaker_(speaker) {}

  // "Format Text <Alt-F> Toggle = " and the state, which shows as nothing
  // before the first edit.
  void drawFormatToggle(const FormatToggleOptions& toggle);

  // Runs one edit to its end.
  LineEditResult editLine(const LineEditOptions& options);

  // On until an edit starts with it off or Alt-F turns it off.
  bool formatOn() const { return formatOn_; }
  const FormatIndicator& formatIndicator() const { return formatIndicator_; }

 private:
  // The state of the edit that runs; p is the 1-based text cell under the
  // cursor and may stand one past the end of the text.
  struct Edit {
    std::string text;
    int p = 1;
    bool insert = false;
    int escCount = 0;
    bool done = false;
    LineEditEnd end = LineEditEnd::enter;
    int width = 0;
    int row = 0;
    int f = 0;  // the field column; text character i stands in cell f + i
    Style field = kField;
    bool upperCaseOnly = false;
    bool showFormatState = false;
    int indicatorRow = 0;
    int insertIndicatorColumn = 0;
  };

  // " ON ", " OFF ", or two blanks before the first edit.
  std::string formatStateCells() const;
  int length() const { return static_cast<int>(e_.text.size()); }
  bool pastEnd() const { return e_.p > length(); }
  bool onTrailingBlank() const { return e_.p == length() && e_.text.back() == ' '; }

  Key waitForKey();
  void onCharacter(unsigned char c);
  void onExtended(unsigned char scanCode);
  void typeWithFormat(char c);
  void typePlain(char c);
  void backspace();
  void deleteAtCursor();
  void toggleFormat();
  void toggleInsert();
  void finish(LineEditEnd end);

  void beep();
  void redrawText(std::string_view trail = {});
  void blankTextCells();
  void blankInsertIndicator();

  Console& console_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  bool formatOn_ = true;
  bool formatSettled_ = false;  // an edit has run
  FormatIndicator formatIndicator_;
  Edit e_;
};

}  // namespace qx
