// The title heading command (Ctrl-F5): a fresh heading is typed in the line
// editor, the user confirms, and it goes into the settings file, which is
// read-only and hidden except for the moment of the write. Every end resumes
// with a full redraw, which shows the heading that is now in force.
//
// A save either happens whole or not at all: the store replaces the file
// atomically, and only after it reports success does the heading on the
// screen change. A failed save says so on row 20 instead of pretending.
#include "commands/title_edit.h"

#include <string>
#include <string_view>

#include "context/main_screen.h"
#include "context/settings_file.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/sounds.h"

namespace qx {
namespace {

constexpr int kQuestionRow = 20;
constexpr int kQuestionColumn = 26;
constexpr int kReadOnlyHidden = attr::kReadOnly | attr::kHidden;
constexpr std::string_view kSaveFailed = " Title Heading could not be Saved! ";
constexpr double kSaveFailedSeconds = 2;
// Where the questions stand: the longer one, "Quit without Saving? (Y/N):  Y ",
// and the cell after it.
constexpr Span kQuestionLine{kQuestionRow, kQuestionColumn, 32};

// "<question>? (Y/N):  Y " with the cursor on the proposed Y.
Span askQuestion(App& app, std::string_view question) {
  Console& c = app.console;
  Span asked = put(c, kQuestionRow, kQuestionColumn,
                   {{question, kNotice}, {"Y/N", kHighlight}, {"): ", kNotice}, {" Y ", kField}});
  c.locate(kQuestionRow, c.column() - 2);
  c.showCursor(true);
  return asked;
}

// Waits for a key of `yes` or `no` (capitals, Enter, Esc); any other key gets
// the tone and the question waits on.
bool answeredYes(App& app, std::string_view yes, std::string_view no) {
  for (;;) {
    int c = app.keyboard.readChar();
    if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    if (c != 0 && yes.find(static_cast<char>(c)) != std::string_view::npos) return true;
    if (c != 0 && no.find(static_cast<char>(c)) != std::string_view::npos) return false;
    keyClick(app.speaker);
  }
}

// Writes the record and reports whether the file on disk now holds it. The
// attributes are lifted only for the write; a saved file is read-only and
// hidden, and one that could not be saved keeps the attributes it had.
// Whether there is a file to lift is asked now, not taken from the start:
// another calendar on the same directory may have saved one meanwhile.
bool writeSettings(App& app, const std::string& heading) {
  bool lifted = false;
  int found = attr::kNormal;
  app.state.settingsFileFound = settingsFilePresent(app.files);
  if (app.state.settingsFileFound) {
    // A search without the hidden bit finds only a file that is not hidden.
    if (!app.files.exists(kSettingsFileName, attr::kNormal)) found = kReadOnlyHidden;
    lifted = app.files.setAttributes(kSettingsFileName, attr::kNormal);
  }
  std::unique_ptr<RecordFile> file = openSettingsFile(app.files);
  bool written = file != nullptr;
  if (written) {
    written = file->write(1, encodeSettingsRecord(heading));
    written = file->close() && written;
  }
  if (written) {
    app.files.setAttributes(kSettingsFileName, kReadOnlyHidden);
  } else if (lifted) {
    app.files.setAttributes(kSettingsFileName, found);
  }
  return written;
}

void saveHeading(App& app, const std::string& heading) {
  app.console.showCursor(false);
  bool saved = writeSettings(app, heading);
  erase(app.console, kQuestionLine);
  if (!saved) {
    showTimedNotice(app.console, app.keyboard, app.speaker,
                    {.row = kQuestionRow,
                     .column = centredColumn(static_cast<int>(kSaveFailed.size())),
                     .text = {{kSaveFailed, kAlert}},
                     .seconds = kSaveFailedSeconds});
    return;
  }
  app.state.settingsFileFound = true;
  setTitleHeading(app.state, heading);
}

// Esc twice and Tab leave without a question; Enter on an emptied field
// offers the empty heading like Enter on the untouched one.
bool offersToSave(LineEditEnd end) {
  switch (end) {
    case LineEditEnd::enter:
    case LineEditEnd::full:
    case LineEditEnd::enterOnEmpty:
      return true;
    case LineEditEnd::tab:
    case LineEditEnd::escape:
      return false;
  }
  return false;
}

}  // namespace

Resume runTitleEdit(App& app) {
  Console& c = app.console;
  LineEditor& ed = app.lineEditor;
  erase(c, kHintLine);
  ed.drawFormatToggle({.row = 20,
                       .labelColumn = 0,
                       .label = kNotice,
                       .key = kHighlight,
                       .value = kFieldAccent,
                       .cleared = kErased.bg});
  const LineEditResult edit = ed.editLine({
      .row = 22,
      .promptColumn = 0,
      .width = 36,
      .prompt = "Title: ",
      .promptStyle = kHighlight,
      .fieldStyle = kField,
      // A heading is typed afresh, with Format on however the last edit
      // left it.
      .formatStart = FormatStart::on,
      .upperCaseOnly = false,
      .initialText = " ",
      .showFormatState = true,
      .indicatorRow = 20,
      .insertIndicatorColumn = ed.formatIndicator().valueColumn + 7,
  });
  // The Format line with the insert indicator beyond it.
  erase(c, {20, 20, 50});

  if (!offersToSave(edit.end)) return RedrawLevel::fullRedraw;
  const std::string& heading = edit.text;

  Span asked = askQuestion(app, "Save Title Heading? (");
  bool save = answeredYes(app, "Y\r", "N\x1b");
  if (!save) {
    erase(c, asked.widened(0, 1));  // and the cell after it
    askQuestion(app, "Quit without Saving? (");
    if (answeredYes(app, "Y\r\x1b", "N")) {
      erase(c, kQuestionLine);
      c.showCursor(false);
      use(c, kField);
      return RedrawLevel::fullRedraw;
    }
  }
  saveHeading(app, heading);
  return RedrawLevel::fullRedraw;
}

}  // namespace qx
