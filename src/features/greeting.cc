#include "features/greeting.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel playGreeting(App&) { return RedrawLevel::waitOnly; }
RedrawLevel toggleJingle(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
