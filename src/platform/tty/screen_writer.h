// Turns "this look at this place" into the shortest bytes the terminal's
// description allows, remembering where the cursor stands and which
// attributes are in force, so that nothing is sent twice: a clock digit that
// changes next to the last one written costs a backspace and the digit.
// Attributes stay set between calls; they are reset only where a look needs
// one taken away (the descriptions have no "bold off"), and when the program
// leaves the screen. It only composes bytes: the caller writes them.
//
// Economical, it also counts a blank as written as is whatever foreground
// is in force (no one sees the colour of a blank that is neither underlined
// nor reversed), and offers the description's ways to write many cells at
// once: a repeat of the last character and, where erased cells take the
// current background or the background is the default one, an erase of
// cells or of a row's end.
//
// Rows and columns are the terminal's, from 0.
#pragma once

#include <string>
#include <vector>

#include "platform/tty/cell_style.h"
#include "platform/tty/terminal_caps.h"

namespace qx {

class ScreenWriter {
 public:
  explicit ScreenWriter(const TerminalCaps& caps) : caps_(&caps) {}

  // Whether the shortcuts above are used; on from the start.
  void economize(bool on) { economical_ = on; }

  // The terminal's size, for the cells whose writing would wrap.
  void setSize(int rows, int columns);
  // Someone else wrote to the terminal: where the cursor is and which
  // attributes are set are unknown.
  void forget();

  // Every cell blank in the terminal's default colours, the cursor home.
  void clear();
  // Every cell blank in the colours of a blank look that canErase() takes.
  void clear(const Look& blank);
  void moveTo(int row, int column);
  // The cost in bytes of moveTo from where the cursor stands, or from a
  // place the cursor would stand at.
  std::size_t moveCost(int row, int column) const;
  std::size_t moveCost(int fromRow, int fromColumn, int row, int column) const;
  // Writes one cell; the cursor moves on by one.
  void put(int row, int column, const Look& look);

  // The bytes of writing the look n times as one repeat, 0 where the
  // description has no way to; the attributes are not counted.
  std::size_t repeatCost(const Look& look, int n) const;
  // Writes the look n times (n >= 2, repeatCost() > 0); the cursor moves on
  // by n. The run stays within the row and leaves out the terminal's last
  // cell where writing it would wrap.
  void putRepeated(int row, int column, const Look& look, int n);
  // Whether cells erased now in this look's attributes show it: a blank,
  // neither underlined, reversed nor blinking, in the default background or
  // on a terminal whose erasing takes the current one.
  bool canErase(const Look& look) const;
  // The bytes of erasing n cells, 0 where the description has no way to.
  std::size_t eraseCost(int n) const;
  // n cells from (row, column) blank in the look (canErase()); the cursor
  // stays.
  void erase(int row, int column, const Look& look, int n);
  // The bytes of erasing to the end of the row, 0 without a way to.
  std::size_t eraseToEndCost() const;
  // From (row, column) to the terminal's right edge blank in the look
  // (canErase()); the cursor stays.
  void eraseToEnd(int row, int column, const Look& look);
  // Back to the terminal's default attributes.
  void resetAttributes();
  void raw(const std::string& bytes);

  // Whether text written now would carry these attributes without more ado.
  bool attributesAre(const Look& look) const { return attrsKnown_ && attrs_.sameAttributes(look); }
  // Whether this look written now would show as it should without a change
  // of attributes: attributesAre(), or economically a blank in the
  // background, blink, underline and reverse in force.
  bool writesAsIs(const Look& look) const;
  int row() const { return row_; }
  int column() const { return column_; }

  // What was composed since the last take, and its length.
  std::string take();
  std::size_t pending() const { return out_.size(); }

 private:
  struct Move {
    enum Way { kNone, kAbsolute, kColumn, kBy, kSteps, kNewline } way;
    std::size_t length;
  };
  Move chooseMove(int fromRow, int fromColumn, int row, int column) const;
  std::string moveText(int fromRow, int fromColumn, int row, int column) const;
  // The position at the start of a row as ESC [ row H, where the
  // description's position is the ANSI one.
  bool shortCup(int row, int column) const;
  static std::string shortCupText(int row);
  bool wrapsAtOnce() const { return caps_->autoMargin && !caps_->eatNewlineGlitch; }
  // The part of a repeat after the character, where the description's
  // repeat prints the character first (%p1%c): then any glyph, UTF-8 too,
  // is written as itself and only this follows.
  std::string repeatTail() const;
  void setAttributes(const Look& wanted);
  // Attribute text, joined to the escape of attributes just before it.
  void sgr(const std::string& piece);
  struct Filled {
    std::int32_t value;
    std::string text;
  };
  void color(const std::string& cap, std::int32_t value, bool background);
  bool attributesSet() const;

  const TerminalCaps* caps_;  // a pointer, so that a writer can be copied back
  bool economical_ = true;
  std::string out_;
  std::size_t sgrEnd_ = std::string::npos;  // where the last attribute escape ended
  int rows_ = 0;
  int columns_ = 0;
  int row_ = -1;  // -1: unknown
  int column_ = -1;
  Look attrs_;
  bool attrsKnown_ = false;
  bool resetSent_ = false;  // a whole reset since the terminal was last someone else's
  // The colour strings filled in so far: a screen uses a few dozen.
  std::vector<Filled> foregrounds_, backgrounds_;
};

}  // namespace qx
