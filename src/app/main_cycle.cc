#include "app/main_cycle.h"

#include "app/shell_and_quit.h"
#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
int runMainCycle(App& app) {
  for (;;) {
    Key k = app.keyboard.poll(1.0);
    if (k.isCharacter(ch::kEsc)) {
      quitProgram(app);
      return 0;
    }
  }
}
RedrawLevel waitForKey(App&) { return RedrawLevel::waitOnly; }
RedrawLevel dispatchKey(App&, Key) { return RedrawLevel::waitOnly; }

}  // namespace qx
