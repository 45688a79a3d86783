/*
 * Builds the real terminal's devices and hooks them to one another. Both a stop and a shell child
 * mute the speaker first and unmute it last, so no tone sounds while the program cannot control
 * it. The constructor only wires things up; finish writes the closing picture once the screen has
 * let go.
 */
#include "launch/terminal_platform.h"

#include "platform/os/terminal_signals.h"
#include "platform/tty/cell_style.h"
#include "ui/sounds.h"

namespace qx {

TerminalPlatform::TerminalPlatform(TerminalSetup setup)
    : clock(setup.machine, setup.setsMachineClock),
      screen(console, clock),
      input(setup.terminalFd),
      loop(screen, input),
      keyboard(loop),
      speaker(std::move(setup.sound), clock, setup.soundLog),
      music(speaker, keyboard),
      files(std::move(setup.configDirectory)),
      platform{console, keyboard, clock, speaker, music, files, shell} {
  screen.configure(setup.screen);
  keyboard.setKeyLog(setup.keyLog);
  keyboard.shutKeysWhile([this] { return screen.showsSizeNotice(); },
                         [this] { keyClick(speaker); });
  loop.beforeStop = [this] { speaker.setMuted(true); };
  loop.afterStop = [this] { speaker.setMuted(false); };
  shell.beforeChild = [this](bool interactive) {
    speaker.setMuted(true);
    screen.suspend();
    if (interactive) {
      TerminalScreen::writeRaw(drawnRowsText(console, screen.presentation(), true));
    }
    // Keyboard signals are ignored last here and restored first in afterChild, which undoes these
    // steps in reverse order.
    terminal_signals::ignoreKeyboardSignals(true);
  };
  shell.afterChild = [this] {
    terminal_signals::ignoreKeyboardSignals(false);
    // Drops colours the child may have left set, before the screen takes the terminal back.
    TerminalScreen::writeRaw("\x1b[0m");
    screen.resume();
    speaker.setMuted(false);
  };
}

void TerminalPlatform::finish() {
  screen.finish();
  // Where the terminal's own contents cannot come back, the calendar's last
  // picture is cleared away, as the quit command clears the screen.
  if (!screen.hasAlternateScreen()) TerminalScreen::writeRaw("\x1b[0m\x1b[H\x1b[2J");
  TerminalScreen::writeRaw(drawnRowsText(console, screen.presentation(), false));
}

}  // namespace qx
