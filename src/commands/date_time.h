// The commands that write the clock through the masked fields: N, D and T.
#pragma once

#include "context/app.h"

namespace qx {

RedrawLevel enterNewDate(App& app);
RedrawLevel changeSystemDate(App& app);
RedrawLevel changeSystemTime(App& app);

}  // namespace qx
