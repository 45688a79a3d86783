// Shows the 80 x 25 console buffer on the terminal, written through the
// terminal's terminfo description. The calendar only writes cells; this
// presents them when the program waits, and sends only the cells that changed
// since the last time, with no attribute reset that nothing needs, so an idle
// screen with a running clock costs a couple of bytes a second. (A screen
// library resets the attributes and colours at the end of every update, which
// made each clock tick cost some 36 bytes.)
//
// A larger terminal shows the screen centred; one of 24 rows, as most open
// unless told otherwise, shows it without the one row whose loss shows least
// (the painter chooses it); a smaller one shows a short notice with the size
// needed, the size it has and how to get 25 rows, until it is large enough
// again. Suspending (for a shell, or a stop from outside) leaves full-screen
// mode so the user's normal screen comes back; resuming repaints everything.
// With a soft blink the screen itself switches blinking cells between their
// colour and their background on the program's clock, twice a second, at the
// half seconds the clock text turns on. While the program has the terminal,
// it is in keypad-transmit mode and xterm's meta-sends-escape mode, so that
// keys arrive as the terminfo entry names them and Alt as an ESC prefix; both
// go back whenever it is left, also on a crash. Taking the terminal and
// leaving it also undo what a child (the shell) may have changed: mouse
// reporting goes off and the line wrap is as the description has it. Input
// is not read here: the event loop (event_loop.h) reads the terminal itself,
// with the key strings the entry names (keyStrings()), and presents this
// screen whenever it waits.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/tty/cell_style.h"
#include "platform/tty/key_decoder.h"
#include "platform/tty/loop_devices.h"
#include "platform/tty/screen_painter.h"
#include "platform/tty/terminal_caps.h"

namespace qx {

struct ScreenSettings {
  bool softBlink = false;
  bool vgaPalette = false;
  bool monochrome = false;  // attributes only, whatever colours the terminal has
};

// What a crash writes to put the terminal back.
std::string crashRestoreText(const TerminalCaps& caps);

class TerminalScreen : public PresentedScreen {
 public:
  // The clock paces a soft blink.
  TerminalScreen(const Console& console, Clock& clock) : console_(console), clock_(clock) {}
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Before start.
  void configure(const ScreenSettings& settings) { settings_ = settings; }
  // Takes the terminal: full-screen mode, raw input. Throws when the
  // terminal's description is missing or cannot move the cursor.
  void start();
  // Draws what changed since the last call; cheap when nothing did.
  void present() override;
  // Seconds until the picture changes by itself (a soft blink's next phase);
  // negative when it never does.
  double secondsToNextChange() override;
  // The terminal's size may have changed.
  void resized() override;
  // Leaves full-screen mode with the terminal in the modes it had before.
  void suspend() override;
  // Takes the terminal again and repaints all of it on the next present.
  void resume() override;
  // The process was stopped and continued by someone else: the terminal's
  // modes and picture may be anything now.
  void continued() override;
  // Leaves full-screen mode for good.
  void finish();

  bool active() const { return active_; }
  // The terminal is too small: it shows the size notice, not the calendar.
  bool showsSizeNotice() const { return active_ && !fits_; }
  const Presentation& presentation() const { return presentation_; }
  // Without one (the Linux console) leaving full-screen mode brings nothing
  // back: the calendar's last picture stays.
  bool hasAlternateScreen() const { return !caps_.smcup.empty(); }
  // What the terminfo entry says the keys send, once started.
  const std::vector<KeyString>& keyStrings() const { return keyStrings_; }
  // Writes text to the terminal as it is, all of it also when the terminal
  // is non-blocking; false when the terminal refused it.
  static bool writeRaw(const std::string& text);

 private:
  termios rawModes() const;
  void takeModes(const std::string& escapes);
  void enter();
  void leave();
  bool showSizeNotice();  // false when it did not reach the terminal
  bool blinkOn();

  const Console& console_;
  Clock& clock_;
  ScreenSettings settings_;
  TerminalCaps caps_;
  Presentation presentation_;
  ScreenPainter painter_{caps_, presentation_};
  bool active_ = false;
  bool started_ = false;
  bool fits_ = true;
  bool repaint_ = true;
  int rows_ = 0;
  int columns_ = 0;
  std::uint64_t shownVersion_ = 0;
  bool shownBlinkOn_ = true;
  termios originalModes_{};
  int inputFlags_ = -1, outputFlags_ = -1;  // file status flags as found
  std::vector<KeyString> keyStrings_;
  std::string keysOn_, keysOff_;  // keypad-transmit and meta-sends-escape
  std::string modesAsFound_;      // mouse reporting off, the line wrap as described
};

}  // namespace qx
