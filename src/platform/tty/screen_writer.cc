#include "platform/tty/screen_writer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/cp437.h"

namespace qx {
namespace {

// The parameters of a select-graphic-rendition escape ESC [ ... m that the
// text ends with, digits and separators only; nothing when it ends otherwise.
std::optional<std::string_view> endingSgr(std::string_view text) {
  std::size_t at = text.rfind("\x1b[");
  if (at == std::string_view::npos || !text.ends_with('m')) return std::nullopt;
  std::string_view params = text.substr(at + 2, text.size() - at - 3);
  if (params.find_first_not_of("0123456789;:") != std::string_view::npos) return std::nullopt;
  return params;
}

// The bytes of a reset once what it does besides attributes has gone out.
std::size_t endingSgrLength(const std::string& reset) {
  std::optional<std::string_view> params = endingSgr(reset);
  return params ? params->size() + 3 : reset.size();
}

// A repeat that prints the character first, then only how many times more.
constexpr std::string_view kPrintsFirst = "%p1%c";
// ... as xterm's description has it: ESC [ count-1 b.
constexpr std::string_view kXtermRepeat = "%p1%c\x1b[%p2%{1}%-%db";

std::size_t digitsOf(int n) {
  std::size_t len = 1;
  for (; n >= 10; n /= 10) ++len;
  return len;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

void ScreenWriter::setSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
}

void ScreenWriter::forget() {
  row_ = column_ = -1;
  attrsKnown_ = false;
  resetSent_ = false;
}

void ScreenWriter::raw(const std::string& bytes) { out_ += bytes; }

std::string ScreenWriter::take() {
  sgrEnd_ = std::string::npos;
  return std::exchange(out_, {});
}

void ScreenWriter::sgr(const std::string& piece) {
  // Two escapes of attributes in a row say the same as one with both lists
  // of parameters, which every terminal with these escapes reads.
  std::optional<std::string_view> params = endingSgr(piece);
  if (economical_ && params && sgrEnd_ == out_.size() && params->size() + 2 == piece.size() - 1) {
    out_.pop_back();
    if (out_.ends_with("\x1b[")) out_ += '0';
    out_ += ';';
    out_ += params->empty() ? std::string_view("0") : *params;
    out_ += 'm';
  } else {
    out_ += piece;
  }
  sgrEnd_ = params ? out_.size() : std::string::npos;
}

bool ScreenWriter::attributesSet() const {
  return attrs_.fg >= 0 || attrs_.bg >= 0 || attrs_.bold || attrs_.blink || attrs_.reverse ||
         attrs_.underline;
}

void ScreenWriter::resetAttributes() {
  if (attrsKnown_ && !attributesSet()) return;
  // What a reset does besides the attributes (xterm's selects the ASCII
  // character set, which nothing here changes) is done once it has gone out.
  std::string reset = param(caps_->sgr0);
  if (economical_ && resetSent_) {
    if (std::optional<std::string_view> params = endingSgr(reset)) {
      reset = reset.substr(reset.size() - params->size() - 3);
    }
  }
  sgr(reset);
  resetSent_ = true;
  attrs_ = Look{};
  attrsKnown_ = true;
}

void ScreenWriter::clear() {
  // A whole screen follows.
  out_.reserve(8192);
  // Cleared cells take the current background on many terminals; they are
  // to be the default one.
  resetAttributes();
  raw(param(caps_->clear));
  row_ = column_ = 0;
}

void ScreenWriter::clear(const Look& blank) {
  out_.reserve(8192);
  setAttributes(blank);
  raw(param(caps_->clear));
  row_ = column_ = 0;
}

bool ScreenWriter::writesAsIs(const Look& look) const {
  if (attributesAre(look)) return true;
  // Bold and the foreground only colour the glyph.
  return economical_ && attrsKnown_ && look.glyph == U' ' && !look.underline && !look.reverse &&
         !attrs_.underline && !attrs_.reverse && attrs_.blink == look.blink && attrs_.bg == look.bg;
}

std::string ScreenWriter::repeatTail() const {
  const std::string& rep = caps_->rep;
  if (!rep.starts_with(kPrintsFirst) || rep.find("%p1", kPrintsFirst.size()) != std::string::npos) {
    return {};
  }
  return rep.substr(kPrintsFirst.size());
}

std::size_t ScreenWriter::repeatCost(const Look& look, int n) const {
  if (!economical_ || n < 2 || caps_->rep.empty()) return 0;
  if (caps_->rep == kXtermRepeat) return utf8Length(look.glyph) + 3 + digitsOf(n - 1);
  if (std::string tail = repeatTail(); !tail.empty()) {
    std::size_t text = paramLength(tail, 0, n);
    return text == 0 ? 0 : utf8Length(look.glyph) + text;
  }
  // Another form of the string can only repeat what %c sends: one byte.
  if (look.glyph >= 0x80) return 0;
  return paramLength(caps_->rep, static_cast<int>(look.glyph), n);
}

void ScreenWriter::putRepeated(int row, int column, const Look& look, int n) {
  // A repeat that reached the last cell would wrap there as a written
  // character does: that cell is written alone.
  if (wrapsAtOnce() && row == rows_ - 1 && column + n == columns_) {
    --n;
    if (n >= 2) putRepeated(row, column, look, n);
    for (int k = column + (n >= 2 ? n : 0); k < columns_; ++k) put(row, k, look);
    return;
  }
  if (std::string tail = repeatTail(); !tail.empty()) {
    put(row, column, look);
    // Directly after the character, which is what it repeats.
    raw(param(tail, 0, n));
  } else {
    moveTo(row, column);
    setAttributes(look);
    raw(param(caps_->rep, static_cast<int>(look.glyph), n));
  }
  row_ = row;
  column_ = column + n;
  if (column_ >= columns_) row_ = column_ = -1;
}

bool ScreenWriter::canErase(const Look& look) const {
  return economical_ && look.glyph == U' ' && !look.underline && !look.reverse && !look.blink &&
         (caps_->backColorErase || look.bg < 0);
}

std::size_t ScreenWriter::eraseCost(int n) const {
  return economical_ && !caps_->ech.empty() ? paramLength(caps_->ech, n) : 0;
}

void ScreenWriter::erase(int row, int column, const Look& look, int n) {
  moveTo(row, column);
  setAttributes(look);
  raw(param(caps_->ech, n));
}

std::size_t ScreenWriter::eraseToEndCost() const {
  return economical_ && !caps_->el.empty() ? paramLength(caps_->el) : 0;
}

void ScreenWriter::eraseToEnd(int row, int column, const Look& look) {
  moveTo(row, column);
  setAttributes(look);
  raw(param(caps_->el));
}

bool ScreenWriter::shortCup(int /*row*/, int column) const {
  // The ANSI cursor position takes a missing column for the first.
  constexpr std::string_view kAnsi = "\x1b[%i%p1%d;%p2%dH";
  return economical_ && column == 0 && caps_->cup.size() == kAnsi.size() && caps_->cup == kAnsi;
}

std::string ScreenWriter::shortCupText(int row) {
  return row == 0 ? "\x1b[H" : "\x1b[" + std::to_string(row + 1) + "H";
}

// The ways to a cell are measured, and only the one taken is filled in.
ScreenWriter::Move ScreenWriter::chooseMove(int fromRow, int fromColumn, int row,
                                            int column) const {
  if (row == fromRow && column == fromColumn) return {Move::kNone, 0};
  std::size_t absolute = 0;
  if (!caps_->cup.empty()) {
    absolute =
        shortCup(row, column) ? shortCupText(row).size() : paramLength(caps_->cup, row, column);
  } else if (!caps_->vpa.empty() && !caps_->hpa.empty()) {
    absolute = paramLength(caps_->vpa, row) + paramLength(caps_->hpa, column);
  }
  if (economical_ && !caps_->nel.empty() && fromColumn >= 0 && row == fromRow + 1 &&
      fromRow < rows_ - 1) {
    // Down from a row that is not the last, where a newline would scroll.
    std::size_t across = column == 0 ? 0 : chooseMove(row, 0, row, column).length;
    std::size_t newline = paramLength(caps_->nel) + across;
    if (absolute == 0 || newline < absolute) return {Move::kNewline, newline};
  }
  if (row != fromRow || fromColumn < 0) return {Move::kAbsolute, absolute};
  int n = fromColumn > column ? fromColumn - column : column - fromColumn;
  const std::string& by = fromColumn > column ? caps_->cub : caps_->cuf;
  const std::string& step = fromColumn > column ? caps_->cub1 : caps_->cuf1;
  // In this order, the first of the shortest; a length of 0 is a way the
  // description lacks.
  const Move ways[] = {
      {Move::kAbsolute, absolute},
      {Move::kColumn, caps_->hpa.empty() ? 0 : paramLength(caps_->hpa, column)},
      {Move::kBy, by.empty() ? 0 : paramLength(by, n)},
      {Move::kSteps, step.empty() ? 0 : paramLength(step) * static_cast<std::size_t>(n)},
  };
  Move best{Move::kNone, 0};
  for (const Move& w : ways) {
    if (w.length > 0 && (best.way == Move::kNone || w.length < best.length)) best = w;
  }
  return best;
}

std::string ScreenWriter::moveText(int fromRow, int fromColumn, int row, int column) const {
  switch (chooseMove(fromRow, fromColumn, row, column).way) {
    case Move::kNone:
      return {};
    case Move::kAbsolute:
      if (shortCup(row, column)) return shortCupText(row);
      if (!caps_->cup.empty()) return param(caps_->cup, row, column);
      if (caps_->vpa.empty() || caps_->hpa.empty()) return {};
      return param(caps_->vpa, row) + param(caps_->hpa, column);
    case Move::kColumn:
      return param(caps_->hpa, column);
    case Move::kBy:
      return param(fromColumn > column ? caps_->cub : caps_->cuf, std::abs(fromColumn - column));
    case Move::kSteps:
      return repeated(param(fromColumn > column ? caps_->cub1 : caps_->cuf1),
                      std::abs(fromColumn - column));
    case Move::kNewline:
      // On from the start of the next row.
      return param(caps_->nel) + moveText(row, 0, row, column);
  }
  return {};
}

std::size_t ScreenWriter::moveCost(int row, int column) const {
  return chooseMove(row_, column_, row, column).length;
}

std::size_t ScreenWriter::moveCost(int fromRow, int fromColumn, int row, int column) const {
  return chooseMove(fromRow, fromColumn, row, column).length;
}

void ScreenWriter::moveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  // Some terminals move the cursor safely only with no attributes set.
  if (!caps_->moveInAttributes) resetAttributes();
  raw(moveText(row_, column_, row, column));
  row_ = row;
  column_ = column;
}

void ScreenWriter::color(const std::string& cap, std::int32_t value, bool background) {
  if (value < 0) return;
  if (value & Look::kRgb) {
    // Direct colour in the form every terminal that has it reads.
    sgr(std::string(background ? "\x1b[48;2;" : "\x1b[38;2;") + std::to_string(value >> 16 & 0xFF) +
        ";" + std::to_string(value >> 8 & 0xFF) + ";" + std::to_string(value & 0xFF) + "m");
  } else if (value >= 8 && value < 16 && caps_->colors > 256) {
    // A direct-colour description reads setaf 8 and up as an RGB number, so
    // the bright eight would come out nearly black; every such terminal
    // takes the bright colours in their own SGR form.
    sgr("\x1b[" + std::to_string((background ? 100 : 90) + value - 8) + "m");
  } else {
    std::vector<Filled>& filled = background ? backgrounds_ : foregrounds_;
    auto known = std::find_if(filled.begin(), filled.end(),
                              [&](const Filled& f) { return f.value == value; });
    if (known == filled.end()) known = filled.insert(filled.end(), {value, param(cap, value)});
    sgr(known->text);
  }
}

void ScreenWriter::setAttributes(const Look& wanted) {
  if (writesAsIs(wanted)) return;
  const Look& look = wanted;
  // Attributes can only be taken away all at once, unless the description
  // takes the underline away with ECMA-48's own code: then it knows the
  // codes that take bold, blink and reverse away as well.
  bool offs[] = {attrs_.bold && !look.bold, attrs_.blink && !look.blink,
                 attrs_.reverse && !look.reverse, attrs_.underline && !look.underline};
  bool anyOff = offs[0] || offs[1] || offs[2] || offs[3];
  bool reset =
      !attrsKnown_ || anyOff || (attrs_.fg >= 0 && look.fg < 0) || (attrs_.bg >= 0 && look.bg < 0);
  if (reset && attrsKnown_ && economical_ && caps_->rmul == "\x1b[24m" &&
      !(attrs_.fg >= 0 && look.fg < 0) && !(attrs_.bg >= 0 && look.bg < 0)) {
    const std::string* ons[] = {&caps_->bold, &caps_->blink, &caps_->rev, &caps_->smul};
    static constexpr std::string_view kOnCodes[] = {"\x1b[1m", "\x1b[5m", "\x1b[7m", "\x1b[4m"};
    static constexpr std::string_view kOffCodes[] = {"22", "25", "27", "24"};
    // Each off code costs its digits and a separator; a reset costs itself
    // and whatever stays set, written again.
    std::size_t offCost = 0, resetCost = endingSgrLength(param(caps_->sgr0));
    bool ansi = true;
    for (int k = 0; k < 4; ++k) {
      if (offs[k]) {
        ansi = ansi && *ons[k] == kOnCodes[k];
        offCost += kOffCodes[k].size() + 1;
      }
    }
    if (look.bold) resetCost += 2;
    if (look.blink) resetCost += 2;
    if (look.reverse) resetCost += 2;
    if (look.underline) resetCost += 2;
    if (look.fg >= 0 && look.fg == attrs_.fg) resetCost += 3;
    if (look.bg >= 0 && look.bg == attrs_.bg) resetCost += 3;
    if (ansi && offCost < resetCost) {
      for (int k = 0; k < 4; ++k) {
        if (offs[k]) sgr("\x1b[" + std::string(kOffCodes[k]) + "m");
      }
      attrs_.bold = attrs_.bold && look.bold;
      attrs_.blink = attrs_.blink && look.blink;
      attrs_.reverse = attrs_.reverse && look.reverse;
      attrs_.underline = attrs_.underline && look.underline;
      reset = false;
    }
  }
  if (reset) {
    attrsKnown_ = false;
    resetAttributes();
  }
  if (look.bold && !attrs_.bold) sgr(param(caps_->bold));
  if (look.blink && !attrs_.blink) sgr(param(caps_->blink));
  if (look.reverse && !attrs_.reverse) sgr(param(caps_->rev));
  if (look.underline && !attrs_.underline) sgr(param(caps_->smul));
  if (look.fg != attrs_.fg) color(caps_->setaf, look.fg, false);
  if (look.bg != attrs_.bg) color(caps_->setab, look.bg, true);
  attrs_ = look;
}

void ScreenWriter::put(int row, int column, const Look& look) {
  bool lastCell = row == rows_ - 1 && column == columns_ - 1;
  // Writing the last cell of a terminal that wraps at once would scroll the
  // whole screen up; without a way to switch the wrap off, it stays as it is.
  bool wrapsAtOnce = this->wrapsAtOnce();
  if (lastCell && wrapsAtOnce && (caps_->rmam.empty() || caps_->smam.empty())) return;
  moveTo(row, column);
  setAttributes(look);
  if (lastCell && wrapsAtOnce) raw(param(caps_->rmam));
  if (look.glyph < 0x80) {
    out_ += static_cast<char>(look.glyph);
  } else {
    appendUtf8(out_, look.glyph);
  }
  if (lastCell && wrapsAtOnce) raw(param(caps_->smam));
  ++column_;
  // At the right edge the cursor waits to wrap, or has; where exactly
  // differs between terminals.
  if (column_ >= columns_) row_ = column_ = -1;
}

}  // namespace qx
