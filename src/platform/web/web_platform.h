// The whole platform of the page, put together as the terminal's is: the
// page's terminal over the cell buffer with the terminal's own event loop,
// key decoder and keyboard, the program's clock over the page's local time,
// a silent speaker, the settings in memory (a heading saved lasts as long as
// the page) and no shell.
#pragma once

#include "platform/console.h"
#include "platform/headless/memory_file_store.h"
#include "platform/music_player.h"
#include "platform/platform.h"
#include "platform/program_clock.h"
#include "platform/tty/event_loop.h"
#include "platform/tty/terminal_keyboard.h"
#include "platform/web/web_devices.h"
#include "platform/web/web_screen.h"

namespace qx {

class WebPlatform {
 public:
  WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Takes the page's terminal, and reads keys as xterm-256color names them.
  void start();

  Console console;
  PageTimeSource pageTime;
  ProgramClock clock;  // before the screen, whose soft blink it paces
  WebScreen screen;
  WebInput input;
  EventLoop loop;  // every wait: it presents the screen and reads the input
  TerminalKeyboard keyboard;
  SilentSpeaker speaker;
  MusicPlayer music;
  MemoryFileStore files;
  NoShellRunner shell;
  Platform platform;
};

}  // namespace qx
