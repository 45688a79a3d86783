// Replacing a file whole or not at all. The new contents go to a temporary
// file beside the target, which is flushed to the disk and then renamed over
// it, so a crash, a full disk or a failed write leaves either the old file or
// the new one, never a mixture. Only a regular file (or nothing) at the
// target is ever replaced: a symbolic link, a directory or a device there
// makes the replacement fail and stays as it was.
#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

namespace qx {

// Creates the directory (and any missing parents, mode 0700) when it is not
// there. Returns false on any failure, after removing the temporary file.
bool replaceFileAtomically(const std::string& directory, const std::string& fileName,
                           std::string_view contents, mode_t mode);

}  // namespace qx
