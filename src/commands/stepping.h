// Paging through months and years by setting the clock, and the way back to
// the home date.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

// direction -1: prior (left arrow, PgUp); +1: next (right arrow, PgDn).
Resume stepMonth(App& app, int direction);
Resume stepYear(App& app, int direction);
Resume returnToHomeDate(App& app);

}  // namespace qx
