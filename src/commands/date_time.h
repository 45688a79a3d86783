// The commands that write the clock through the masked fields: N, D and T.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume enterNewDate(App& app);
Resume changeSystemDate(App& app);
Resume changeSystemTime(App& app);

}  // namespace qx
