// Leaving the calendar screen: the command shell, and quitting.
#pragma once

#include "commands/resume.h"
#include "context/app.h"

namespace qx {

Resume runShell(App& app);
// Sets the clock back to the home date and draws the banner; programEnd.
Resume quitProgram(App& app);

}  // namespace qx
