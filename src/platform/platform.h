// Everything the calendar needs of its machine, in one bundle that the
// terminal program and the headless test platform both fill.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_store.h"
#include "platform/keyboard.h"
#include "platform/music_player.h"
#include "platform/shell_runner.h"
#include "platform/speaker.h"

namespace qx {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  MusicPlayer& music;
  FileStore& files;
  ShellRunner& shell;
};

}  // namespace qx
