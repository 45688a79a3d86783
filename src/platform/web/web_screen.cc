#include "platform/web/web_screen.h"

#include "platform/rounding.h"
#include "platform/web/page_bridge.h"
#include "platform/web/xterm_description.h"

namespace qx {
namespace {

// The wake-up for a soft blink's next phase comes this much after it, so
// that the phase has changed when it is looked at (as on a terminal).
constexpr double kBlinkMargin = 0.001;

}  // namespace

WebScreen::WebScreen(const Console& console, Clock& clock)
    : console_(console), clock_(clock), caps_(xtermCaps()) {
  presentation_.colors = ColorMode::sixteen;
  presentation_.softBlink = true;
  presentation_.utf8 = true;
}

void WebScreen::start() {
  page::write(param(caps_.smkx));
  painter_.place(Console::kRows, Console::kColumns, 0, 0);
}

bool WebScreen::blinkOn() { return fractionOf(clock_.secondsOfDay()) < 0.5; }

double WebScreen::secondsToNextChange() {
  if (painter_.softBlinking() == 0) return -1;
  double fraction = fractionOf(clock_.secondsOfDay());
  return (fraction < 0.5 ? 0.5 - fraction : 1.0 - fraction) + kBlinkMargin;
}

void WebScreen::present() {
  bool on = blinkOn();
  bool phaseChanged = painter_.softBlinking() > 0 && on != shownBlinkOn_;
  if (!repaint_ && console_.version() == shownVersion_ && !phaseChanged) return;
  page::write(painter_.paint(console_, on));
  shownVersion_ = console_.version();
  shownBlinkOn_ = on;
  repaint_ = false;
}

}  // namespace qx
