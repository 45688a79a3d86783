#include "app/shell_and_quit.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel runShell(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
RedrawLevel quitProgram(App&) { return RedrawLevel::programEnd; }

}  // namespace qx
