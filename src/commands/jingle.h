// The J command, which switches the December greeting's jingle (Jingle,
// played by the main screen) on and off.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume toggleJingle(App& app);

}  // namespace qx
