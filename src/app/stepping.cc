#include "app/stepping.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel stepMonth(App& app, int) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
RedrawLevel stepYear(App& app, int) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
RedrawLevel returnToHomeDate(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
