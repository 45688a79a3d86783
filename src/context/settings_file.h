// The settings file: one 44-byte record holding the title heading, read at
// start-up and written by the title command. The file is the user's, so a
// read takes whatever part of a record there is and never more.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "context/app.h"

namespace qx {

inline constexpr std::string_view kSettingsFileName = "C:\\!CAL$.$$$";
inline constexpr int kSettingsRecordLength = 44;

// The title heading of the settings file, or the placeholder without one.
void readSettings(App& app);
// Whether the settings file is there now, hidden or not. Another calendar on
// the same directory may have made it since the start.
bool settingsFilePresent(FileStore& files);
// The settings file opened for its one record; a missing file is created
// when written. Null when it cannot be opened. Every use opens and closes it
// within one call, so nothing of it outlives the read or the save.
std::unique_ptr<RecordFile> openSettingsFile(FileStore& files);

// (82 - L) / 2 rounded down.
int titleColumnFor(std::string_view heading);
// The heading and the column it is drawn from, set together so the column
// is always the heading's.
void setTitleHeading(AppState& state, std::string heading);

// The 44-byte record: the title blank-padded or cut to 40 bytes, then the
// stamp 122792.0 as a little-endian float.
std::string encodeSettingsRecord(std::string_view title);
// The title field of whatever part of a record there is, trailing blanks
// removed.
std::string decodeSettingsTitle(std::string_view recordBytes);

}  // namespace qx
