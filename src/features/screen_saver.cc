#include "features/screen_saver.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel runScreenSaver(App&) { return RedrawLevel::fullRedraw; }
RedrawLevel toggleSaver(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
