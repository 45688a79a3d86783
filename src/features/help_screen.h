// The F1 help screen with the key legend and a running clock.
#pragma once

#include "app/app.h"

namespace qx {

RedrawLevel showHelp(App& app);

}  // namespace qx
