#include "search/title_edit.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel runTitleEdit(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
