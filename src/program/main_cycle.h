// The main cycle: redraw from a resume point, wait for a key while the clock
// runs and the alarm and idle timers are watched, run the key's command.
#pragma once

#include "commands/resume.h"
#include "context/app.h"
#include "platform/key.h"

namespace qx {

// Runs from fullRedraw until the quit command; returns the exit status.
int runMainCycle(App& app);
// The wait loop; returns where the cycle resumes after the key's command, the
// alarm or the screen saver.
Resume waitForKey(App& app);
Resume dispatchKey(App& app, Key key);

}  // namespace qx
