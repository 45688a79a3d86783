// The context every command runs in. Commands are plain procedures over App:
// they use its devices, read and set its clock and the user's facts, and end
// by naming the point where the main cycle resumes and what they changed;
// the main screen alone draws the screen they return to.
#pragma once

#include "context/app_state.h"
#include "context/main_screen.h"
#include "platform/platform.h"
#include "ui/line_editor.h"
#include "ui/masked_entry.h"

namespace qx {

// What the user chose on the command line about how the program is used.
struct Preferences {
  // Second bindings for the keys desktops and consoles take: Esc also ends
  // the screen saver, F2 opens the help screen, F3 switches the saver, F5
  // edits the title heading, F9 opens the shell.
  bool altKeys = false;
};

// The devices come from the platform (console, keyboard, clock and the rest,
// reached as app.console and so on); the rest is the program's own.
struct App : Platform {
  explicit App(const Platform& p)
      : Platform(p), lineEditor(p.console, p.keyboard, p.speaker), screen(p, state) {}

  // The devices the masked fields draw on.
  FieldDevices fieldDevices() { return {console, keyboard, speaker, clock}; }

  Preferences preferences;
  AppState state;
  LineEditor lineEditor;
  MainScreen screen;
};

// Waits n seconds; false when the F10 trap ended the wait.
inline bool waitSeconds(App& app, double seconds) { return app.keyboard.wait(seconds); }

// Seconds after midnight as the timers count them (ticks / 18.2065).
inline float nowSeconds(App& app) { return app.clock.timer(); }

}  // namespace qx
