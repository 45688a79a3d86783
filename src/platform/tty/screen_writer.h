// Turns "this look at this place" into the shortest bytes the terminal's
// description allows, remembering where the cursor stands and which
// attributes are in force, so that nothing is sent twice: a clock digit that
// changes next to the last one written costs a backspace and the digit.
// Attributes stay set between calls; they are reset only where a look needs
// one taken away (the descriptions have no "bold off"), and when the program
// leaves the screen. It only composes bytes: the caller writes them.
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
  explicit ScreenWriter(const TerminalCaps& caps) : caps_(caps) {}

  // The terminal's size, for the cells whose writing would wrap.
  void setSize(int rows, int columns);
  // Someone else wrote to the terminal: where the cursor is and which
  // attributes are set are unknown.
  void forget();

  // Every cell blank in the terminal's default colours, the cursor home.
  void clear();
  void moveTo(int row, int column);
  // The cost in bytes of moveTo from where the cursor stands.
  std::size_t moveCost(int row, int column) const;
  // Writes one cell; the cursor moves on by one.
  void put(int row, int column, const Look& look);
  // Back to the terminal's default attributes.
  void resetAttributes();
  void raw(const std::string& bytes);

  // Whether text written now would carry these attributes without more ado.
  bool attributesAre(const Look& look) const { return attrsKnown_ && attrs_.sameAttributes(look); }
  int row() const { return row_; }
  int column() const { return column_; }

  // What was composed since the last take.
  std::string take();

 private:
  struct Move {
    enum Way { kNone, kAbsolute, kColumn, kBy, kSteps } way;
    std::size_t length;
  };
  Move chooseMove(int row, int column) const;
  std::string moveText(int row, int column) const;
  void setAttributes(const Look& look);
  struct Filled {
    std::int32_t value;
    std::string text;
  };
  void color(const std::string& cap, std::int32_t value, bool background);
  bool attributesSet() const;

  const TerminalCaps& caps_;
  std::string out_;
  int rows_ = 0;
  int columns_ = 0;
  int row_ = -1;  // -1: unknown
  int column_ = -1;
  Look attrs_;
  bool attrsKnown_ = false;
  // The colour strings filled in so far: a screen uses a few dozen.
  std::vector<Filled> foregrounds_, backgrounds_;
};

}  // namespace qx
