// The console buffer shown in the page's terminal (xterm.js) with the same
// painter and writer as a real terminal: only the cells that changed, in the
// fewest bytes the description allows. The page's terminal is exactly 80 x
// 25 and never resized, holds the PC's VGA colours as its sixteen, and shows
// no blink of its own: blinking cells blink softly, drawn by the screen on
// the program's clock twice a second as on a terminal that draws blink
// steady.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/tty/loop_devices.h"
#include "platform/tty/screen_painter.h"
#include "platform/tty/terminal_caps.h"

namespace qx {

class WebScreen : public PresentedScreen {
 public:
  WebScreen(const Console& console, Clock& clock);

  // Puts the page's terminal in the modes the calendar reads keys in.
  void start();
  void present() override;
  double secondsToNextChange() override;
  // The page's terminal has one size, and nothing else takes it over.
  void resized() override {}
  void suspend() override {}
  void resume() override {}
  void continued() override {}

  const Presentation& presentation() const { return presentation_; }

 private:
  bool blinkOn();

  const Console& console_;
  Clock& clock_;
  TerminalCaps caps_;
  Presentation presentation_;
  ScreenPainter painter_{caps_, presentation_};
  bool repaint_ = true;
  std::uint64_t shownVersion_ = 0;
  bool shownBlinkOn_ = true;
};

}  // namespace qx
