/*
 * Maps a file name, with or without a path in front, to a path inside one directory.
 */
#include "platform/terminal/directory_file_store.h"

namespace qx {

// Placeholders until the settings store lands.
bool DirectoryFileStore::exists(std::string_view, int) { return false; }
std::unique_ptr<RecordFile> DirectoryFileStore::open(std::string_view, int) { return nullptr; }
bool DirectoryFileStore::setAttributes(std::string_view, int) { return false; }
std::string DirectoryFileStore::pathOf(std::string_view name) const {
  // The last \, / or : ends the path part, so C:\DATA\A.DAT becomes directory_ plus /A.DAT.
  auto slash = name.find_last_of("\\/:");
  return directory_ + "/" +
         std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace qx
