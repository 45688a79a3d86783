// Reading and writing the settings record. See settings_file.h.
#include "context/settings_file.h"

#include <string>
#include <utility>

#include "ui/draw.h"

namespace qx {
namespace {

// Shown until the user saves a heading of their own; at most 36 characters,
// the width the title editor allows.
constexpr std::string_view kPlaceholderHeading = "Press Ctrl-F5 to set a title heading";

// Finds the file whatever its read-only, hidden, system or archive bits.
constexpr int kFindAnyAttributes = 39;

// 122792.0f, little-endian; written on every save and never read.
constexpr std::string_view kStamp{"\x00\xD4\xEF\x47", 4};

}  // namespace

void readSettings(App& app) {
  AppState& st = app.state;
  st.settingsFileFound = settingsFilePresent(app.files);
  std::string heading(kPlaceholderHeading);
  std::unique_ptr<RecordFile> file;
  if (st.settingsFileFound && (file = openSettingsFile(app.files))) {
    std::string record = file->read(1);
    std::string title = decodeSettingsTitle(record);
    // A cut-off record still gives what it holds of the title; only a file
    // with nothing in it keeps the placeholder.
    if (record.size() >= static_cast<std::size_t>(kSettingsRecordLength) || !title.empty()) {
      heading = title;
    }
    file->close();
  }
  setTitleHeading(st, std::move(heading));
}

bool settingsFilePresent(FileStore& files) {
  return files.exists(kSettingsFileName, kFindAnyAttributes);
}

std::unique_ptr<RecordFile> openSettingsFile(FileStore& files) {
  return files.open(kSettingsFileName, kSettingsRecordLength);
}

int titleColumnFor(std::string_view heading) {
  return centredColumn(static_cast<int>(heading.size()));
}

void setTitleHeading(AppState& state, std::string heading) {
  state.titleHeading = std::move(heading);
  state.titleColumn = titleColumnFor(state.titleHeading);
}

std::string encodeSettingsRecord(std::string_view title) {
  std::string record(title.substr(0, 40));
  record.resize(40, ' ');
  record += kStamp;
  return record;
}

std::string decodeSettingsTitle(std::string_view recordBytes) {
  std::string title(recordBytes.substr(0, 40));
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return title;
}

}  // namespace qx
