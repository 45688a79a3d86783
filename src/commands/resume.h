// What every command returns to the main cycle: the point to resume at, what
// it changed that the main screen draws again first, and whether the pass
// that follows is quiet (no December greeting) or leaves the alarm indicator
// off. A plain level is a resume that changed nothing else.
#pragma once

#include "context/main_screen.h"

namespace qx {

// Where the main cycle resumes after a command, from the most to the least
// work. programEnd is the quit command's end: the cycle returns to main.
enum class RedrawLevel { fullRedraw, panelAndGrid, noticesOnly, waitOnly, programEnd };

struct Resume {
  Resume(RedrawLevel l) : level(l) {}  // NOLINT(google-explicit-constructor)
  static Resume quietly(RedrawLevel l) {
    Resume r(l);
    r.quiet = true;
    return r;
  }
  // The command set the clock's date: the date box and the holiday table
  // follow it.
  Resume withNewDate() const {
    Resume r = *this;
    r.changes.dateMoved = true;
    return r;
  }

  RedrawLevel level;
  bool quiet = false;
  bool alarmIndicatorHidden = false;
  ScreenChanges changes;
};

}  // namespace qx
