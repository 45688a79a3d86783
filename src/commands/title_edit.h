// The title heading command: edit, ask, save to the settings file.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume runTitleEdit(App& app);

}  // namespace qx
