/*
 * Wires the page's devices together, each built from members declared before it.
 */
#include "platform/web/web_platform.h"

#include "platform/tty/terminfo_keys.h"
#include "platform/web/xterm_description.h"

namespace qx {

WebPlatform::WebPlatform()
    : clock(pageTime),
      screen(console, clock),
      loop(screen, input),
      keyboard(loop),
      music(speaker, keyboard),
      platform{console, keyboard, clock, speaker, music, files, shell} {}

void WebPlatform::start() {
  // Sends smkx, the mode in which the cursor keys send the strings loaded next.
  screen.start();
  loop.setKeyStrings(terminfoKeyStrings(xtermString));
}

}  // namespace qx
