// A record file whose records are staged in memory until close, the way both
// file stores keep one: reads and writes work on the staged bytes, and close
// hands the whole new contents to the store once, to replace the old file
// whole or not at all. A store says only how the replacement is made.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_store.h"

namespace qx {

// Far beyond the one 44-byte record the calendar keeps; the bound stops a
// stray record number from asking for gigabytes of memory.
inline constexpr long long kMaxRecordFileBytes = 1 << 20;

class StagedRecordFile : public RecordFile {
 public:
  StagedRecordFile(int recordLength, std::string contents, bool readOnly)
      : recordLength_(recordLength), contents_(std::move(contents)), readOnly_(readOnly) {}

  std::string read(int recordNumber) override;
  bool write(int recordNumber, std::string_view bytes) override;
  bool close() override;

 protected:
  // Puts the whole new contents in place of the old file; false when it
  // could not, leaving the old file as it was.
  virtual bool replaceWith(const std::string& contents) = 0;

 private:
  int recordLength_;
  std::string contents_;
  bool readOnly_;
  bool dirty_ = false;
  bool closed_ = false;
  bool failed_ = false;
};

}  // namespace qx
