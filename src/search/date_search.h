// The date search: the weekday of any date of 1900 to 1999, with its month
// drawn in the grid. The clock is never touched.
#pragma once

#include "app/app.h"

namespace qx {

RedrawLevel runDateSearch(App& app);

}  // namespace qx
