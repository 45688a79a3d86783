// Start-up: the settings file with the title heading, the one command-line
// argument, the clock check, the home date and the first holiday table.
#pragma once

#include <string>
#include <string_view>

#include "context/app.h"

namespace qx {

// Runs the start sequence and the main cycle; returns the exit status once
// the quit command has ended the cycle.
int startUp(App& app, std::string_view commandLine);

void parseCommandLine(App& app, std::string_view argument);
void showParameterNotice(App& app);

}  // namespace qx
