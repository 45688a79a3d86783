#include "platform/staged_record_file.h"

namespace qx {

std::string StagedRecordFile::read(int recordNumber) {
  if (recordNumber < 1) return {};
  long long offset = static_cast<long long>(recordNumber - 1) * recordLength_;
  if (offset >= static_cast<long long>(contents_.size())) return {};
  return contents_.substr(static_cast<size_t>(offset), static_cast<size_t>(recordLength_));
}

bool StagedRecordFile::write(int recordNumber, std::string_view bytes) {
  if (readOnly_ || closed_ || recordNumber < 1) return false;
  long long offset = static_cast<long long>(recordNumber - 1) * recordLength_;
  if (offset + recordLength_ > kMaxRecordFileBytes) return false;
  // A record is always its full length, as a fixed-length record file writes
  // it: a short one is padded with zero bytes, a long one cut.
  std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
  record.resize(static_cast<size_t>(recordLength_), '\0');
  size_t end = static_cast<size_t>(offset) + record.size();
  if (contents_.size() < end) contents_.resize(end, '\0');
  contents_.replace(static_cast<size_t>(offset), record.size(), record);
  dirty_ = true;
  return true;
}

bool StagedRecordFile::close() {
  if (closed_) return !failed_;
  closed_ = true;
  if (dirty_) failed_ = !replaceWith(contents_);
  return !failed_;
}

}  // namespace qx
