#include "features/masked_entry.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
DateText runDateField(App& app, DateFieldKind) {
  std::string d = app.clock.date();
  return d.substr(0, 6) + d.substr(8);
}
void reportInvalidDate(App&) {}
void readDate(App& app) { app.state.enteredDate = runDateField(app, DateFieldKind::systemDate); }
void readTime(App&) {}
void showInvalidDate(App&) {}

}  // namespace qx
