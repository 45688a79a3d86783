// Shows the 80 x 25 console buffer on the terminal through ncursesw. The
// calendar only writes cells; this presents them when the program waits, and
// sends only the cells that changed since the last time, so an idle screen
// with a running clock costs a few bytes a second.
//
// A larger terminal shows the screen centred; a smaller one shows a short
// notice with the size needed and the size it has, until it is large enough
// again. Suspending (for a shell, or a stop from outside) leaves full-screen
// mode so the user's normal screen comes back; resuming repaints everything.
// While the program has the terminal, it is in keypad-transmit mode and
// xterm's meta-sends-escape mode, so that keys arrive as the terminfo entry
// names them and Alt as an ESC prefix; both go back whenever it is left,
// also on a crash. Input is not read here: the keyboard reads the terminal
// itself, with the key strings the entry names (keyStrings()).
#pragma once

#include <termios.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/key_decoder.h"

namespace qx {

class CursesScreen {
 public:
  explicit CursesScreen(const Console& console) : console_(console) {}
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Takes the terminal: full-screen mode, raw input, colours.
  void start();
  // Draws what changed since the last call; cheap when nothing did.
  void present();
  // The terminal's size may have changed.
  void resized();
  // Leaves full-screen mode with the terminal in the modes it had before.
  void suspend();
  // Takes the terminal again and repaints all of it on the next present.
  void resume();
  // The process was stopped and continued by someone else: the terminal's
  // modes and picture may be anything now.
  void continued();
  // Leaves full-screen mode for good.
  void finish();

  bool active() const { return active_; }
  bool utf8() const { return utf8_; }
  ColorDepth depth() const { return depth_; }
  // Without one (the Linux console) leaving full-screen mode brings nothing
  // back: the calendar's last picture stays.
  bool hasAlternateScreen() const { return alternateScreen_; }
  // What the terminfo entry says the keys send, once started.
  const std::vector<KeyString>& keyStrings() const { return keyStrings_; }
  // Writes text to the terminal outside full-screen mode.
  static void writeRaw(const std::string& text);

 private:
  void paintAll();
  void paintCell(int row, int column, const Cell& cell);
  void showSizeNotice();

  const Console& console_;
  bool active_ = false;
  bool started_ = false;
  bool utf8_ = true;
  bool alternateScreen_ = true;
  ColorDepth depth_ = ColorDepth::none;
  bool fits_ = true;
  bool repaint_ = true;
  int top_ = 0;
  int left_ = 0;
  std::uint64_t shownVersion_ = 0;
  std::array<std::array<Cell, Console::kColumns>, Console::kRows> shown_{};
  termios originalModes_{};
  std::vector<KeyString> keyStrings_;
  std::string keysOn_, keysOff_;  // keypad-transmit and meta-sends-escape
};

}  // namespace qx
