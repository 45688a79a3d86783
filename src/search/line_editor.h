// A one-line text field edited in place, with insert and overwrite modes and
// the optional "Format Text" capitalisation of word starts. The edit ends with
// Enter, Tab, a second Esc or a full field and leaves its text, or an exit
// code "EK<key code>", in editorResult.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace qx {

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

  void drawFormatToggle(int labelForeground, int labelBackground, int keyForeground,
                        int keyBackground, int row, int labelColumn, int clearBackground,
                        int valueForeground, int valueBackground);

  void editLine(int promptForeground, int promptBackground, int row, int promptColumn, int width,
                std::string_view prompt, int formatInitial, int fieldForeground,
                int fieldBackground, int upperCaseOnly, std::string_view initialText,
                int showFormatState, int indicatorRow, int insertIndicatorColumn);

  const std::string& editorResult() const { return editorResult_; }
  // "ON", "OFF", or empty before the first edit.
  const std::string& formatTextOn() const { return formatTextOn_; }
  const FormatIndicator& formatIndicator() const { return formatIndicator_; }

 private:
  Console& console_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  std::string formatTextOn_;
  FormatIndicator formatIndicator_;
  std::string editorResult_;
};

}  // namespace qx
