// The calendar's files in one directory of the machine: a name such as
// "C:\!CAL$.$$$" stands for the file "!CAL$.$$$" in that directory, whatever
// the drive letter. Attribute 3 (read-only and hidden) is a mode without
// write bits, attribute 0 one with the owner's: setting 3 takes the write bits
// away and setting 0 gives the owner's back, and the bits the user chose
// otherwise stay (0644 becomes 0444 and back, 0600 becomes 0400). A new file
// is 0644. A write replaces the file atomically (a temporary
// file in the same directory, flushed, then renamed), and a symbolic link or
// anything but a regular file at a name is never followed, written through or
// re-moded.
#pragma once

#include <string>

#include "platform/file_store.h"

namespace qx {

class DirectoryFileStore : public FileStore {
 public:
  // The directory is created when a file is first written into it.
  explicit DirectoryFileStore(std::string directory) : directory_(std::move(directory)) {}

  bool exists(std::string_view name, int attributeMask) override;
  std::unique_ptr<RecordFile> open(std::string_view name, int recordLength) override;
  bool setAttributes(std::string_view name, int attributes) override;

  const std::string& directory() const { return directory_; }
  // The path of the machine's file that a calendar file name stands for.
  std::string pathOf(std::string_view name) const;

 private:
  std::string directory_;
};

}  // namespace qx
