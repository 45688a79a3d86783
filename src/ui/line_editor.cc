#include "ui/line_editor.h"

#include <algorithm>
#include <utility>

#include "ui/colors.h"
#include "ui/draw.h"

namespace qx {
namespace {

// A poll ends the moment a key comes, however long it may wait, so the field
// notices every key at once whatever this is; nothing changes on screen while
// it waits, and the timeout only adds a wake-up a second that finds nothing.
constexpr double kKeyWaitSeconds = 1.0;
constexpr int kDefaultLabelColumn = 24;
constexpr int kIndicatorCells = 5;  // the widest state shown, " OFF "

// Only plain ASCII letters change case; everything above 126 is refused
// before it could reach the text.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAll(std::string s) {
  for (char& c : s) c = lower(c);
  return s;
}

// An apostrophe is deliberately not here: O'neil, not O'Neil.
bool startsWordAfter(char before) { return before == ' ' || before == '-' || before == '"'; }

// Trailing blanks go, runs of blanks become one, then the ends are trimmed.
std::string normalise(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  auto first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  auto last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

std::string startText(std::string_view initial, int width) {
  std::string t(initial);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // An all-blank start is the empty field, shown as its single blank.
  if (t.empty() && !initial.empty()) t = " ";
  if (static_cast<int>(t.size()) > width) t.resize(std::max(width, 0));
  return t;
}

// An edit that drops its text leaves the code of the key that ended it in
// the field, until the caller clears it.
std::string_view shownKeyCode(LineEditEnd end) {
  switch (end) {
    case LineEditEnd::enterOnEmpty:
      return "EK13";
    case LineEditEnd::tab:
      return "EK9";
    case LineEditEnd::escape:
      return "EK27";
    case LineEditEnd::enter:
    case LineEditEnd::full:
      break;
  }
  return {};
}

}  // namespace

std::string LineEditor::formatStateCells() const {
  if (!formatSettled_) return "  ";
  return formatOn_ ? " ON " : " OFF ";
}

void LineEditor::drawFormatToggle(const FormatToggleOptions& t) {
  formatIndicator_.row = t.row;
  formatIndicator_.valueColor = t.value.fg;
  formatIndicator_.cleared = t.cleared;
  console_.print(t.row, t.labelColumn == 0 ? kDefaultLabelColumn : t.labelColumn,
                 t.label.foreground(), t.label.background(), "Format Text <");
  use(console_, t.key);
  console_.write("Alt-F");
  use(console_, t.label);
  console_.write("> Toggle = ");
  formatIndicator_.valueColumn = console_.column();
  use(console_, t.value);
  console_.write(formatStateCells());
  use(console_, kField);
}

LineEditResult LineEditor::editLine(const LineEditOptions& o) {
  formatSettled_ = true;
  if (o.formatStart == FormatStart::on) formatOn_ = true;
  if (o.formatStart == FormatStart::off) formatOn_ = false;

  e_ = Edit{};
  e_.text = startText(o.initialText, o.width);
  e_.width = o.width;
  e_.row = o.row;
  e_.field = o.fieldStyle;
  e_.upperCaseOnly = o.upperCaseOnly;
  e_.showFormatState = o.showFormatState;
  e_.indicatorRow = o.indicatorRow;
  e_.insertIndicatorColumn = o.insertIndicatorColumn;

  if (e_.showFormatState) {
    console_.print(formatIndicator_.row, formatIndicator_.valueColumn,
                   number(formatIndicator_.valueColor), number(Color::lightGray),
                   formatStateCells());
  }
  const int row = o.row;
  const int width = o.width;
  int promptLength = static_cast<int>(o.prompt.size());
  int column = o.promptColumn != 0 ? o.promptColumn : centredColumn(width + promptLength + 2);
  if (!o.prompt.empty()) {
    console_.print(row, column, o.promptStyle.foreground(), o.promptStyle.background(), o.prompt);
  }
  e_.f = column + promptLength;
  put(console_, row, e_.f, e_.field, std::string(width + 2, ' '));
  put(console_, row, e_.f, e_.field, " " + e_.text);
  console_.showCursor(true);

  while (!e_.done) {
    // Insert mode cannot hold where nothing follows the cursor.
    if (e_.insert && (pastEnd() || onTrailingBlank())) {
      e_.insert = false;
      blankInsertIndicator();
    }
    // Placed last, so the cursor waits in the field even after the
    // indicators were rewritten.
    console_.locate(row, e_.f + e_.p);
    Key key = waitForKey();
    if (e_.insert && length() >= e_.width) {
      finish(LineEditEnd::full);  // the key is not used
    } else if (key.isCharacter()) {
      onCharacter(key.code);
    } else {
      onExtended(key.code);
    }
  }
  use(console_, kField);
  LineEditResult result{e_.end, {}};
  if (takesText(e_.end)) result.text = std::move(e_.text);
  return result;
}

Key LineEditor::waitForKey() {
  for (;;) {
    Key key = keyboard_.poll(kKeyWaitSeconds);
    if (!key.isNone()) return key;
  }
}

void LineEditor::onCharacter(unsigned char code) {
  char c = static_cast<char>(code);
  if (e_.upperCaseOnly) c = upper(c);
  if (e_.p == e_.width && code != ch::kBackspace && code != ch::kEsc) {
    finish(LineEditEnd::full);  // typing on the last cell ends the edit unstored
    return;
  }
  switch (code) {
    case ch::kEsc:
      if (++e_.escCount == 1) {
        e_.text.clear();
        blankTextCells();
        e_.p = 1;
      } else {
        console_.showCursor(false);
        finish(LineEditEnd::escape);
      }
      return;
    case ch::kEnter:
      finish(e_.text.empty() ? LineEditEnd::enterOnEmpty : LineEditEnd::enter);
      return;
    case ch::kTab:
      finish(LineEditEnd::tab);
      return;
    case ch::kBackspace:
      backspace();
      return;
    default:
      break;
  }
  if (code < 32 || code > 126) {
    beep();
    return;
  }
  if (formatOn_) {
    typeWithFormat(c);
  } else {
    typePlain(c);
  }
  ++e_.p;
}

void LineEditor::onExtended(unsigned char scanCode) {
  switch (scanCode) {
    case scan::kAltF:
      toggleFormat();
      return;
    case scan::kF7:
      e_.p = 1;
      return;
    case scan::kF8: {
      int p = length() + 1;
      if (length() > 0 && e_.text.back() == ' ') p = length();
      if (p > e_.width) {
        finish(LineEditEnd::full);
      } else {
        e_.p = p;
      }
      return;
    }
    case scan::kLeft:
      if (e_.p == 1) {
        beep();
      } else {
        --e_.p;
      }
      return;
    case scan::kRight:
      if (e_.p == e_.width || pastEnd()) {
        beep();
      } else {
        ++e_.p;
      }
      return;
    case scan::kIns:
      toggleInsert();
      return;
    case scan::kDel:
      deleteAtCursor();
      return;
    default:
      beep();
  }
}

// Typing with Format on: every word gets a capital first letter and small
// letters after it, also where a character goes in or comes out in the
// middle of a word.
void LineEditor::typeWithFormat(char c) {
  std::string& t = e_.text;
  const int p = e_.p;
  const int i = p - 1;  // the cursor's index into the text
  bool capital = p == 1 || e_.upperCaseOnly || startsWordAfter(t[i - 1]);
  c = capital ? upper(c) : lower(c);

  if (e_.insert) {
    if (p == 1) {
      // The old first letter moves right and stops being a word start.
      if (t.size() > 2) {
        t[0] = lower(t[0]);
      } else if (!(t.size() == 2 && t[0] == ' ')) {
        t = lowerAll(t);
      }
      t.insert(t.begin(), c);
    } else {
      if (t[i - 1] == ' ') t[i] = lower(t[i]);
      if (c == ' ') t[i] = upper(t[i]);
      t.insert(t.begin() + i, c);
    }
    if (c == ' ') {
      // A blank splits a word: the part after it starts a word of its own,
      // and the three blanks wipe what the shift left behind.
      t[i + 1] = upper(t[i + 1]);
      redrawText("   ");
    }
  } else if (p == 1) {
    if (t.empty()) {
      t = std::string(1, c);
    } else {
      t[0] = c;
    }
  } else {
    if (c == ' ' && length() > p) t[i + 1] = upper(t[i + 1]);
    if (p >= length()) {
      t = t.substr(0, i) + c;
    } else {
      t[i] = c;
    }
  }
  redrawText();
}

void LineEditor::typePlain(char c) {
  std::string& t = e_.text;
  const int i = e_.p - 1;
  if (e_.insert) {
    t.insert(t.begin() + i, c);
    redrawText();
    return;
  }
  if (e_.p == 1 && !t.empty()) {
    t[0] = c;
  } else if (e_.p >= length()) {
    t = t.substr(0, i) + c;
  } else {
    t[i] = c;
  }
  console_.print(e_.row, e_.f + e_.p, e_.field.foreground(), e_.field.background(),
                 std::string(1, c));
}

void LineEditor::backspace() {
  std::string& t = e_.text;
  if (e_.p == 1) {
    beep();
    return;
  }
  if (e_.p == 2 && length() == 1) {
    // Back to the empty field of one blank, so that Enter now gives the
    // empty text and not the code of an emptied field.
    t = " ";
  } else if (e_.p == 2) {
    t.erase(0, 1);
  } else if (pastEnd()) {
    t.pop_back();
  } else {
    t.erase(e_.p - 2, 1);
  }
  blankTextCells();
  redrawText();
  --e_.p;
}

void LineEditor::deleteAtCursor() {
  std::string& t = e_.text;
  const int i = e_.p - 1;
  if (e_.p == 1) {
    // At the front there is always something to do, even on an empty field
    // where it removes nothing: only past the end of a text is Del refused.
    if (!t.empty()) t.erase(0, 1);
    // The word that moves up to the front keeps its capital.
    if (formatOn_ && !t.empty()) t[0] = upper(t[0]);
  } else if (pastEnd()) {
    beep();
    return;
  } else if (e_.p == length()) {
    t.pop_back();
  } else if (formatOn_ && t[i] == ' ') {
    t.erase(i, 1);  // two words join into one
    t[i] = lower(t[i]);
  } else if (formatOn_ && t[i - 1] == ' ') {
    t.erase(i, 1);  // the word loses its first letter but stays a word
    t[i] = upper(t[i]);
  } else {
    t.erase(i, 1);
  }
  blankTextCells();
  redrawText();
}

void LineEditor::toggleFormat() {
  if (e_.upperCaseOnly) {
    beep();
    return;
  }
  formatOn_ = !formatOn_;
  if (!e_.showFormatState) return;
  const FormatIndicator& fi = formatIndicator_;
  console_.print(fi.row, fi.valueColumn, number(Color::black), number(fi.cleared),
                 std::string(kIndicatorCells, ' '));
  console_.print(fi.row, fi.valueColumn, number(fi.valueColor), number(Color::lightGray),
                 formatStateCells());
}

void LineEditor::toggleInsert() {
  if (pastEnd() || onTrailingBlank()) {
    e_.insert = false;
    beep();
    return;
  }
  e_.insert = !e_.insert;
  console_.print(e_.indicatorRow, e_.insertIndicatorColumn, number(Color::lightCyan),
                 number(formatIndicator_.cleared), e_.insert ? "Ins" : "    ");
}

void LineEditor::finish(LineEditEnd end) {
  console_.showCursor(false);
  e_.end = end;
  std::string_view shown = shownKeyCode(end);
  if (takesText(end)) {
    e_.text = normalise(e_.text);
    shown = e_.text;
  }
  blankTextCells();
  // A key code can be longer than a narrow field; the field shows what fits.
  console_.print(e_.row, e_.f + 1, e_.field.foreground(), e_.field.background(),
                 shown.substr(0, static_cast<std::size_t>(e_.width)));
  blankInsertIndicator();
  e_.done = true;
}

void LineEditor::beep() { speaker_.tone(125, 2); }

void LineEditor::redrawText(std::string_view trail) {
  std::string cells = e_.text + std::string(trail);
  // Never past the field's closing blank: beyond it stands the box frame.
  cells.resize(std::min<std::size_t>(cells.size(), static_cast<std::size_t>(e_.width) + 1));
  console_.print(e_.row, e_.f + 1, e_.field.foreground(), e_.field.background(), cells);
}

void LineEditor::blankTextCells() {
  console_.print(e_.row, e_.f + 1, e_.field.foreground(), e_.field.background(),
                 std::string(std::max(e_.width, 0), ' '));
}

void LineEditor::blankInsertIndicator() {
  console_.print(e_.indicatorRow, e_.insertIndicatorColumn, number(Color::black),
                 number(formatIndicator_.cleared), std::string(kIndicatorCells, ' '));
}

}  // namespace qx
