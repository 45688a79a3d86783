// Start-up: the settings file with the title heading, the one command-line
// argument, the clock check, the home date and the first holiday table.
#pragma once

#include <string>
#include <string_view>

#include "app/app.h"

namespace qx {

inline constexpr std::string_view kSettingsFileName = "C:\\!CAL$.$$$";
inline constexpr int kSettingsRecordLength = 44;

// Runs the start sequence and the main cycle; returns the exit status once
// the quit command has ended the cycle.
int startUp(App& app, std::string_view commandLine);

void readSettings(App& app);
// Closes the settings file if open, then opens it (app.settingsFile); a
// missing file is created when written. False when it cannot be opened.
bool openSettingsFile(App& app);
void parseCommandLine(App& app, std::string_view argument);
void showParameterNotice(App& app);

// (82 - L) / 2 rounded down.
int titleColumnFor(std::string_view heading);

// The 44-byte record: the title blank-padded or cut to 40 bytes, then the
// stamp 122792.0 as a little-endian float.
std::string encodeSettingsRecord(std::string_view title);
// The title field of whatever part of a record there is, trailing blanks
// removed.
std::string decodeSettingsTitle(std::string_view recordBytes);

}  // namespace qx
