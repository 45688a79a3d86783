// Files as the calendar uses them: names with a drive letter ("C:\!CAL$.$$$"),
// file attributes, and random-access files of fixed-length records.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qx {

namespace attr {
inline constexpr int kNormal = 0;
inline constexpr int kReadOnly = 1;
inline constexpr int kHidden = 2;
inline constexpr int kSystem = 4;
inline constexpr int kArchive = 32;
}  // namespace attr

// What names the file in a calendar name: "!CAL$.$$$" of "C:\!CAL$.$$$",
// whatever the drive letter and any directory before it. Every store keeps
// its files by this name alone.
inline std::string_view fileNameOf(std::string_view name) {
  auto separator = name.find_last_of("\\/:");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  // The bytes of record n (1-based): the whole record, fewer bytes where the
  // file ends inside it, none past its end. Of the file on disk only the
  // first record is read; later ones are there once written.
  virtual std::string read(int recordNumber) = 0;
  // Stages record n; the file on disk changes only on close. False when the
  // file was opened read-only.
  virtual bool write(int recordNumber, std::string_view bytes) = 0;
  // Ends the use of the file and keeps what was written: the records read and
  // written become the whole file, which replaces the old one whole or not at
  // all; false when it could not be replaced.
  virtual bool close() = 0;
};

class FileStore {
 public:
  virtual ~FileStore() = default;

  // Whether a regular file of that name is there, whatever its attributes
  // within the mask (the calendar asks with 39 so hidden files count).
  virtual bool exists(std::string_view name, int attributeMask) = 0;
  // Opens for random access with records of recordLength bytes. A missing
  // file is created empty on close; a read-only file opens for reading only.
  // Null when the name cannot be opened at all (no such drive, not a regular
  // file, a symbolic link).
  virtual std::unique_ptr<RecordFile> open(std::string_view name, int recordLength) = 0;
  // 0 normal, 3 read-only and hidden. False when the file is not there or is
  // not a regular file.
  virtual bool setAttributes(std::string_view name, int attributes) = 0;
};

}  // namespace qx
