// The title heading command: edit, ask, save to the settings file.
#pragma once

#include "app/app.h"

namespace qx {

RedrawLevel runTitleEdit(App& app);

}  // namespace qx
