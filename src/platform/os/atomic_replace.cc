#include "platform/os/atomic_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include <cstdlib>
#include <vector>

namespace qx {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p with private modes. A directory that already exists is fine even
// when it is reached through a symbolic link (a linked ~/.config is common);
// only the file itself must never be a link.
bool makeDirectories(const std::string& directory) {
  if (directory.empty() || isDirectory(directory)) return !directory.empty();
  std::string::size_type slash = directory.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (!makeDirectories(directory.substr(0, slash))) return false;
  }
  if (::mkdir(directory.c_str(), 0700) == 0) return true;
  return errno == EEXIST && isDirectory(directory);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a
// directory at all and say EINVAL; the data file is synced by then, so that
// is no reason to call the save a failure.
bool syncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  return ::close(fd) == 0 && ok;
}

// The target may be missing or a regular file; anything else is left alone.
bool targetReplaceable(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

}  // namespace

bool replaceFileAtomically(const std::string& directory, const std::string& fileName,
                           std::string_view contents, mode_t mode) {
  if (!makeDirectories(directory)) return false;
  std::string target = directory + "/" + fileName;
  if (!targetReplaceable(target)) return false;

  // The leading dot keeps a left-over temporary out of plain listings; a
  // crash between mkstemp and rename is the only way one can be left.
  std::string pattern = directory + "/." + fileName + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;

  bool ok = writeAll(fd, contents);
  ok = ok && ::fsync(fd) == 0;
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = (::close(fd) == 0) && ok;
  // Checked again right before the rename: the link or directory may have
  // appeared since the file was opened.
  ok = ok && targetReplaceable(target);
  ok = ok && ::rename(temporary.data(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.data());
    return false;
  }
  return syncDirectory(directory);
}

}  // namespace qx
