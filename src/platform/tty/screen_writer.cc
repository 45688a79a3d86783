#include "platform/tty/screen_writer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"

namespace qx {
namespace {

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
}

void ScreenWriter::raw(const std::string& bytes) { out_ += bytes; }

std::string ScreenWriter::take() { return std::exchange(out_, {}); }

bool ScreenWriter::attributesSet() const {
  return attrs_.fg >= 0 || attrs_.bg >= 0 || attrs_.bold || attrs_.blink || attrs_.reverse ||
         attrs_.underline;
}

void ScreenWriter::resetAttributes() {
  if (attrsKnown_ && !attributesSet()) return;
  raw(param(caps_.sgr0));
  attrs_ = Look{};
  attrsKnown_ = true;
}

void ScreenWriter::clear() {
  // A whole screen follows.
  out_.reserve(8192);
  // Cleared cells take the current background on many terminals; they are
  // to be the default one.
  resetAttributes();
  raw(param(caps_.clear));
  row_ = column_ = 0;
}

// The ways to a cell are measured, and only the one taken is filled in.
ScreenWriter::Move ScreenWriter::chooseMove(int row, int column) const {
  if (row == row_ && column == column_) return {Move::kNone, 0};
  std::size_t absolute = 0;
  if (!caps_.cup.empty()) {
    absolute = paramLength(caps_.cup, row, column);
  } else if (!caps_.vpa.empty() && !caps_.hpa.empty()) {
    absolute = paramLength(caps_.vpa, row) + paramLength(caps_.hpa, column);
  }
  if (row != row_ || column_ < 0) return {Move::kAbsolute, absolute};
  int n = column_ > column ? column_ - column : column - column_;
  const std::string& by = column_ > column ? caps_.cub : caps_.cuf;
  const std::string& step = column_ > column ? caps_.cub1 : caps_.cuf1;
  // In this order, the first of the shortest; a length of 0 is a way the
  // description lacks.
  const Move ways[] = {
      {Move::kAbsolute, absolute},
      {Move::kColumn, caps_.hpa.empty() ? 0 : paramLength(caps_.hpa, column)},
      {Move::kBy, by.empty() ? 0 : paramLength(by, n)},
      {Move::kSteps, step.empty() ? 0 : paramLength(step) * static_cast<std::size_t>(n)},
  };
  Move best{Move::kNone, 0};
  for (const Move& w : ways) {
    if (w.length > 0 && (best.way == Move::kNone || w.length < best.length)) best = w;
  }
  return best;
}

std::string ScreenWriter::moveText(int row, int column) const {
  switch (chooseMove(row, column).way) {
    case Move::kNone:
      return {};
    case Move::kAbsolute:
      if (!caps_.cup.empty()) return param(caps_.cup, row, column);
      if (caps_.vpa.empty() || caps_.hpa.empty()) return {};
      return param(caps_.vpa, row) + param(caps_.hpa, column);
    case Move::kColumn:
      return param(caps_.hpa, column);
    case Move::kBy:
      return param(column_ > column ? caps_.cub : caps_.cuf, std::abs(column_ - column));
    case Move::kSteps:
      return repeated(param(column_ > column ? caps_.cub1 : caps_.cuf1),
                      std::abs(column_ - column));
  }
  return {};
}

std::size_t ScreenWriter::moveCost(int row, int column) const {
  return chooseMove(row, column).length;
}

void ScreenWriter::moveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  // Some terminals move the cursor safely only with no attributes set.
  if (!caps_.moveInAttributes) resetAttributes();
  raw(moveText(row, column));
  row_ = row;
  column_ = column;
}

void ScreenWriter::color(const std::string& cap, std::int32_t value, bool background) {
  if (value < 0) return;
  if (value & Look::kRgb) {
    // Direct colour in the form every terminal that has it reads.
    raw(std::string(background ? "\x1b[48;2;" : "\x1b[38;2;") + std::to_string(value >> 16 & 0xFF) +
        ";" + std::to_string(value >> 8 & 0xFF) + ";" + std::to_string(value & 0xFF) + "m");
  } else if (value >= 8 && value < 16 && caps_.colors > 256) {
    // A direct-colour description reads setaf 8 and up as an RGB number, so
    // the bright eight would come out nearly black; every such terminal
    // takes the bright colours in their own SGR form.
    raw("\x1b[" + std::to_string((background ? 100 : 90) + value - 8) + "m");
  } else {
    std::vector<Filled>& filled = background ? backgrounds_ : foregrounds_;
    auto known = std::find_if(filled.begin(), filled.end(),
                              [&](const Filled& f) { return f.value == value; });
    if (known == filled.end()) known = filled.insert(filled.end(), {value, param(cap, value)});
    raw(known->text);
  }
}

void ScreenWriter::setAttributes(const Look& look) {
  if (attributesAre(look)) return;
  // Attributes can only be taken away all at once.
  bool reset = !attrsKnown_ || (attrs_.bold && !look.bold) || (attrs_.blink && !look.blink) ||
               (attrs_.reverse && !look.reverse) || (attrs_.underline && !look.underline) ||
               (attrs_.fg >= 0 && look.fg < 0) || (attrs_.bg >= 0 && look.bg < 0);
  if (reset) {
    attrsKnown_ = false;
    resetAttributes();
  }
  if (look.bold && !attrs_.bold) raw(param(caps_.bold));
  if (look.blink && !attrs_.blink) raw(param(caps_.blink));
  if (look.reverse && !attrs_.reverse) raw(param(caps_.rev));
  if (look.underline && !attrs_.underline) raw(param(caps_.smul));
  if (look.fg != attrs_.fg) color(caps_.setaf, look.fg, false);
  if (look.bg != attrs_.bg) color(caps_.setab, look.bg, true);
  attrs_ = look;
}

void ScreenWriter::put(int row, int column, const Look& look) {
  bool lastCell = row == rows_ - 1 && column == columns_ - 1;
  // Writing the last cell of a terminal that wraps at once would scroll the
  // whole screen up; without a way to switch the wrap off, it stays as it is.
  bool wrapsAtOnce = caps_.autoMargin && !caps_.eatNewlineGlitch;
  if (lastCell && wrapsAtOnce && (caps_.rmam.empty() || caps_.smam.empty())) return;
  moveTo(row, column);
  setAttributes(look);
  if (lastCell && wrapsAtOnce) raw(param(caps_.rmam));
  if (look.glyph < 0x80) {
    out_ += static_cast<char>(look.glyph);
  } else {
    appendUtf8(out_, look.glyph);
  }
  if (lastCell && wrapsAtOnce) raw(param(caps_.smam));
  ++column_;
  // At the right edge the cursor waits to wrap, or has; where exactly
  // differs between terminals.
  if (column_ >= columns_) row_ = column_ = -1;
}

}  // namespace qx
