/*
 * Draws a fixed pattern of colours and glyphs once, then loops over a clock text and a timed wait
 * for a key. A wait that ends without a key only redraws the clock; a key is named on row 22 and
 * may also end the loop or sound a tone. The closing screen is drawn by a function of its own, so
 * that it can be shown without the loop.
 */
#include "launch/test_screen.h"

#include <string>

#include "platform/box_chars.h"

namespace qx {
namespace {

// Every box character the screens use.
std::string boxCharacters() {
  using namespace box;
  return edge(kDoubleTopLeft, kDoubleHorizontal, 1, kDoubleTopRight) + " " +
         edge(kTopLeft, kHorizontal, 1, kTopRight) + " " + kVertical + " " +
         edge(kDoubleBottomLeft, kDoubleHorizontal, 1, kDoubleBottomRight) + " " +
         edge(kBottomLeft, kHorizontal, 1, kBottomRight);
}

void drawPattern(Console& con, std::string_view presentation) {
  con.setColors(7, 0);
  con.clear();
  con.print(1, 1, 15, 1, " qxcal terminal test screen ");
  // Row 2 + fg, column 3 + 4 * bg: each pair shows "fg" in its colours.
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      // A label fills four cells, so the columns meet without gaps: colour 9 on 2 starts at row
      // 11, column 11.
      std::string label = (fg < 10 ? " " : "") + std::to_string(fg) + " ";
      con.print(2 + fg, 3 + 4 * bg, fg, bg, label + " ");
    }
  }
  con.print(19, 3, 11, 0, boxCharacters() + " \x1A \x1B");
  // Foregrounds from 16 up blink: 30 is colour 14 blinking, and 16 below is colour 0.
  con.print(20, 3, 30, 1, "BLINK");
  con.print(20, 9, 16, 7, "F10");
  con.print(21, 3, 7, 0, std::string(presentation));
  con.print(25, 1, 0, 7, " Esc ends, T sounds a tone ");
  con.setColors(0, 7);
}

void drawKey(Console& con, Key key) {
  // The trailing blanks wipe out the rest of a longer name shown before.
  con.print(22, 3, 14, 0, "Last key: " + keyName(key) + "            ");
}

}  // namespace

void drawTestScreenEnd(Console& con) {
  con.setColors(15, 1);
  con.clear();
  con.print(1, 1, 0, 7, "qxcal test screen ended");
  con.lineBreak();
  con.setColors(15, 1);
  con.write(" ");
  con.lineBreak();
}

int runTestScreen(Platform& p, std::string_view presentation) {
  drawPattern(p.console, presentation);
  for (;;) {
    p.console.print(23, 3, 0, 7, " " + p.clock.time() + " ");
    // Sleep until the clock text changes, not a moment longer.
    Key key = p.keyboard.poll(p.clock.untilTimeTextTurns());
    if (key.isNone()) continue;
    drawKey(p.console, key);
    if (key.isCharacter(ch::kEsc)) break;
    if (key.isCharacter('t') || key.isCharacter('T')) p.speaker.tone(440, 9);
  }
  drawTestScreenEnd(p.console);
  return 0;
}

}  // namespace qx
