// The whole platform of a real terminal, put together as the headless
// platform is: the terminal screen over the cell buffer, the terminal keyboard,
// the program's clock over the machine's time, the tone thread, the settings
// directory and the shell. It also owns what the devices do for one another:
// the speaker falls silent while the program is stopped or a shell runs, and
// the screen steps aside for the shell and comes back after it.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/music_player.h"
#include "platform/os/directory_file_store.h"
#include "platform/os/log_file.h"
#include "platform/os/terminal_shell_runner.h"
#include "platform/platform.h"
#include "platform/program_clock.h"
#include "platform/sound/sound_backends.h"
#include "platform/sound/terminal_speaker.h"
#include "platform/tty/event_loop.h"
#include "platform/tty/terminal_input.h"
#include "platform/tty/terminal_keyboard.h"
#include "platform/tty/terminal_screen.h"

namespace qx {

struct TerminalSetup {
  TimeSource& machine;
  bool setsMachineClock = false;
  std::unique_ptr<SoundBackend> sound;
  LogFile* soundLog = nullptr;  // a line per sound, when given
  LogFile* keyLog = nullptr;    // a key name per key read, when given
  std::string configDirectory;
  int terminalFd = 0;
  ScreenSettings screen;  // soft blink, PC palette
};

class TerminalPlatform {
 public:
  explicit TerminalPlatform(TerminalSetup setup);
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // Takes the terminal, and reads keys as its terminfo entry names them;
  // throws std::runtime_error with a message for the user when it cannot.
  void start() {
    screen.start();
    loop.setKeyStrings(screen.keyStrings());
  }
  // Gives the terminal back with the calendar's last picture on the normal
  // screen, however the program ended.
  void finish();

  Console console;
  ProgramClock clock;  // before the screen, whose soft blink it paces
  TerminalScreen screen;
  TerminalInput input;
  EventLoop loop;  // every wait: it presents the screen and reads the input
  TerminalKeyboard keyboard;
  TerminalSpeaker speaker;
  MusicPlayer music;
  DirectoryFileStore files;
  TerminalShellRunner shell;
  Platform platform;
};

}  // namespace qx
