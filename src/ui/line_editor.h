// A one-line text field edited in place, with insert and overwrite modes and
// the optional "Format Text" capitalisation of word starts. The edit ends with
// Enter, Tab, a second Esc or a full field and leaves its text, or an exit
// code "EK<key code>", in editorResult.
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

namespace qx {

// Where drawFormatToggle put the Format state, so that editLine can refresh
// it on Alt-F.
struct FormatIndicator {
  int row = 0;
  int valueColumn = 0;
  int valueForeground = 0;
  int clearBackground = 0;
};

class LineEditor {
 public:
  LineEditor(Console& console, Keyboard& keyboard, Speaker& speaker)
      : console_(console), keyboard_(keyboard), speaker_(speaker) {}

  // "Format Text <Alt-F> Toggle = " and the state; labelColumn 0 means 24.
  void drawFormatToggle(int labelForeground, int labelBackground, int keyForeground,
                        int keyBackground, int row, int labelColumn, int clearBackground,
                        int valueForeground, int valueBackground);

  // Runs one edit to its end. promptColumn 0 centres prompt and field;
  // formatInitial 1 is "ON", 0 "OFF", anything else keeps the state.
  void editLine(int promptForeground, int promptBackground, int row, int promptColumn, int width,
                std::string_view prompt, int formatInitial, int fieldForeground,
                int fieldBackground, int upperCaseOnly, std::string_view initialText,
                int showFormatState, int indicatorRow, int insertIndicatorColumn);

  const std::string& editorResult() const { return editorResult_; }
  // True when editorResult is an exit code rather than text: a heading
  // typed as "EK27" with Format off must still be taken as text.
  bool endedWithExitCode() const { return exitCode_; }
  // "ON", "OFF", or empty before the first edit.
  const std::string& formatTextOn() const { return formatTextOn_; }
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
    int width = 0;
    int row = 0;
    int f = 0;  // the field column; text character i stands in cell f + i
    int fieldForeground = 0;
    int fieldBackground = 0;
    bool upperCaseOnly = false;
    bool showFormatState = false;
    int indicatorRow = 0;
    int insertIndicatorColumn = 0;
  };

  bool formatOn() const { return formatTextOn_ == "ON"; }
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
  void finish(std::string result, bool exitCode);

  void beep();
  void redrawText(std::string_view trail = {});
  void blankTextCells();
  void blankInsertIndicator();

  Console& console_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  std::string formatTextOn_;
  FormatIndicator formatIndicator_;
  std::string editorResult_;
  bool exitCode_ = false;
  Edit e_;
};

}  // namespace qx
