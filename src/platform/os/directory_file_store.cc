// The calendar's drive-letter files as files of one directory. A file's first
// record is read when it is opened, however long the file, and the file is
// closed again at once; records are staged in memory, and close writes them
// as the whole new file through an atomic replace, so the settings file on
// disk is never open while the calendar waits for keys and never half
// written. Every path is checked with lstat and opened with
// O_NOFOLLOW: a symbolic link or anything but a regular file under a
// calendar name is refused, never followed. Nothing here changes the mode of
// a file that has another name too (a hard link): a save renames a new file
// over the name, and a changed attribute gives the name a copy of its own.
#include "platform/os/directory_file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "platform/os/atomic_replace.h"
#include "platform/staged_record_file.h"

namespace qx {

namespace {

// The calendar keeps one record a file; a file may be longer than that (a
// stray 10 MB file at the settings path), and is read no further.
constexpr int kRecordsRead = 1;

constexpr mode_t kNormalMode = 0644;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// Read-only and hidden are one state here: a file without its owner's write
// bit stands for attribute 3.
bool readOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

// Opens a regular file for reading without following a link or blocking on
// a pipe; -1 with errno set otherwise (EINVAL for a non-regular file).
int openRegular(const std::string& path, struct stat& st) {
  if (::lstat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return -1;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The name may have been swapped between lstat and open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Up to `limit` bytes from the start, fewer where the file ends.
bool readPrefix(int fd, std::size_t limit, std::string& out) {
  out.assign(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    ssize_t n = ::read(fd, out.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

// Staged records live only here until close; a file dropped without close
// leaves the disk as it was.
class DirectoryRecordFile : public StagedRecordFile {
 public:
  DirectoryRecordFile(std::string directory, std::string fileName, int recordLength,
                      std::string contents, bool readOnly, mode_t mode)
      : StagedRecordFile(recordLength, std::move(contents), readOnly),
        directory_(std::move(directory)),
        fileName_(std::move(fileName)),
        mode_(mode) {}

 protected:
  bool replaceWith(const std::string& contents) override {
    return replaceFileAtomically(directory_, fileName_, contents, mode_);
  }

 private:
  std::string directory_;
  std::string fileName_;
  mode_t mode_;  // given to the new file: the old file's mode, 0644 for a new one
};

}  // namespace

bool DirectoryFileStore::exists(std::string_view name, int attributeMask) {
  if (fileNameOf(name).empty()) return false;
  struct stat st;
  if (::lstat(pathOf(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // As with a directory search, a plain file is always found and a hidden
  // one only when the mask asks for hidden files.
  return !readOnlyMode(st.st_mode) || (attributeMask & attr::kHidden) != 0;
}

std::unique_ptr<RecordFile> DirectoryFileStore::open(std::string_view name, int recordLength) {
  std::string fileName(fileNameOf(name));
  if (recordLength < 1 || fileName.empty() || fileName == "." || fileName == "..") return nullptr;

  struct stat st;
  int fd = openRegular(pathOf(name), st);
  if (fd < 0) {
    // A missing file, or a directory that is not there yet, starts empty
    // and is created by close; whether that can work is close's to report.
    if (errno != ENOENT && errno != ENOTDIR) return nullptr;
    return std::make_unique<DirectoryRecordFile>(directory_, fileName, recordLength, "", false,
                                                 kNormalMode);
  }
  std::string contents;
  long long wanted =
      std::min(static_cast<long long>(recordLength) * kRecordsRead, kMaxRecordFileBytes);
  bool ok = readPrefix(fd, static_cast<std::size_t>(wanted), contents);
  ::close(fd);
  if (!ok) return nullptr;
  return std::make_unique<DirectoryRecordFile>(directory_, fileName, recordLength,
                                               std::move(contents), readOnlyMode(st.st_mode),
                                               st.st_mode & 0777);
}

bool DirectoryFileStore::setAttributes(std::string_view name, int attributes) {
  if (fileNameOf(name).empty()) return false;
  struct stat st;
  int fd = openRegular(pathOf(name), st);
  if (fd < 0) return false;
  mode_t old = st.st_mode & 07777;
  mode_t mode = (attributes & attr::kReadOnly) != 0 ? old & ~kWriteBits : old | S_IWUSR;
  if (mode == old) return ::close(fd) == 0;
  if (st.st_nlink == 1) {
    bool ok = ::fchmod(fd, mode) == 0;
    return (::close(fd) == 0) && ok;
  }
  // The file has other names (hard links) whose mode is not the calendar's
  // to change: the name gets a copy of its own with the new mode, and the
  // file itself is left as it was.
  // A copy is made whole or not at all: not of a file far beyond the
  // calendar's record, nor of one that grew meanwhile.
  std::string contents, rest;
  bool ok = st.st_size <= kMaxRecordFileBytes &&
            readPrefix(fd, static_cast<std::size_t>(st.st_size), contents) &&
            readPrefix(fd, 1, rest) && rest.empty();
  ok = (::close(fd) == 0) && ok;
  return ok && replaceFileAtomically(directory_, std::string(fileNameOf(name)), contents, mode);
}

std::string DirectoryFileStore::pathOf(std::string_view name) const {
  return directory_ + "/" + std::string(fileNameOf(name));
}

}  // namespace qx
