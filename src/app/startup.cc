/*
 * Start-up hands control straight to the main cycle and returns the exit status that cycle ends
 * with.
 */
#include "app/startup.h"

#include "app/main_cycle.h"
#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
int startUp(App& app, std::string_view) { return runMainCycle(app); }
void readSettings(App&) {}
bool openSettingsFile(App&) { return false; }
void parseCommandLine(App&, std::string_view) {}
void showParameterNotice(App&) {}
// The length becomes signed before the subtraction, so a heading over 82 characters cannot wrap to
// a huge column; 40 characters give 21.
int titleColumnFor(std::string_view heading) { return (82 - static_cast<int>(heading.size())) / 2; }
std::string encodeSettingsRecord(std::string_view) { return std::string(44, 0); }
std::string decodeSettingsTitle(std::string_view) { return {}; }

}  // namespace qx
