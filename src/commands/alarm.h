// The time alarm: set with A or from the command line, shown at the top right,
// rung with a chime every 15 seconds until a key, switched off with O.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume setAlarm(App& app);
bool isAlarmDue(App& app);
Resume ringAlarm(App& app);
Resume clearAlarm(App& app);

}  // namespace qx
