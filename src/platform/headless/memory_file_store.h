// The calendar's files in memory, for the headless platform: the names,
// records, modes and refusals of the directory store, with no disk behind
// them. A file is kept under its name without the drive letter, and its
// attributes are a mode as there: attribute 3 takes the write bits away,
// attribute 0 gives the owner's back, and a file without its owner's write
// bit is read-only and hidden. Only a file's first record is read. A test
// may also put a directory or a symbolic link at a name; the store never
// opens, follows or re-modes either, as the directory store does not. A
// second name of a file (a hard link) keeps its mode whatever is done under
// the other: a save renames a new file over the name, and an attribute
// changed on a shared file gives the name a file of its own.
//
// A save is made in the steps the directory store takes (the new contents
// written beside the old file, then renamed over it), and a test can make a
// step fail: a full disk, a short write, a refused rename, a refused change
// of mode. Whatever fails, the old file keeps its bytes and its mode.
//
// A file opened from the store refers to it and must not outlive it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"
#include "platform/headless/run_trace.h"

namespace qx {

class MemoryFileStore : public FileStore {
 public:
  enum class Kind { none, file, directory, link };

  struct Faults {
    // Bytes the disk still takes; unset, it never fills. New contents need
    // room beside the old file, whose room comes back only with the rename.
    std::optional<std::size_t> spaceLeft;
    // A write takes part of the bytes and then no more: the save sees that
    // less was written than asked and gives up.
    bool shortWrite = false;
    // The rename over the old file fails, as in a directory gone read-only.
    bool renameRefused = false;
    // setAttributes fails, as for a file of another owner.
    bool modeChangeRefused = false;
  };

  bool exists(std::string_view name, int attributeMask) override;
  std::unique_ptr<RecordFile> open(std::string_view name, int recordLength) override;
  bool setAttributes(std::string_view name, int attributes) override;

  // For tests, by a calendar name ("C:\!CAL$.$$$") or a plain file name.
  void putFile(std::string_view name, std::string bytes, int mode = 0644);
  void putDirectory(std::string_view name);
  // A link to another name, which nothing here ever follows.
  void putLink(std::string_view name, std::string_view target);
  // A second name for the regular file at target, as link(2) makes one.
  void putHardLink(std::string_view name, std::string_view target);
  void remove(std::string_view name);
  Kind kind(std::string_view name) const;
  // The bytes of a regular file; none for anything else.
  std::optional<std::string> contents(std::string_view name) const;
  // The mode of a regular file, -1 for anything else.
  int mode(std::string_view name) const;
  // Every name in the store, sorted.
  std::vector<std::string> names() const;

  Faults faults;
  RunTrace* trace = nullptr;

 private:
  friend class MemoryRecordFile;

  struct Entry {
    Kind kind = Kind::file;
    std::string bytes;
    // Shared by the names of one file (hard links): the mode is the only
    // thing of a file ever changed in place, the bytes only by replacement.
    std::shared_ptr<int> mode;
  };

  const Entry* find(std::string_view name) const;
  // The whole new file or nothing, as an atomic replacement gives it.
  bool replace(const std::string& fileName, const std::string& contents, int mode);
  bool replaceUntraced(const std::string& fileName, const std::string& contents, int mode);
  bool setAttributesUntraced(std::string_view name, int attributes);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace qx
