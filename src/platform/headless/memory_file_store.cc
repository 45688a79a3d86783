// Records are staged in the open file, as on the directory store, and only
// close hands the whole new contents to the store, which checks each step of
// the replacement against the faults a test has set before it changes
// anything.
#include "platform/headless/memory_file_store.h"

#include <algorithm>

#include "platform/staged_record_file.h"

namespace qx {

namespace {

constexpr int kNormalMode = 0644;
constexpr int kWriteBits = 0222;
constexpr int kOwnerWrite = 0200;

// As on the directory store, a file is read no further than its first
// record.
constexpr int kRecordsRead = 1;

bool readOnlyMode(int mode) { return (mode & kOwnerWrite) == 0; }

}  // namespace

class MemoryRecordFile : public StagedRecordFile {
 public:
  MemoryRecordFile(MemoryFileStore& store, std::string fileName, int recordLength,
                   std::string contents, bool readOnly, int mode)
      : StagedRecordFile(recordLength, std::move(contents), readOnly),
        store_(store),
        fileName_(std::move(fileName)),
        mode_(mode) {}

 protected:
  bool replaceWith(const std::string& contents) override {
    return store_.replace(fileName_, contents, mode_);
  }

 private:
  MemoryFileStore& store_;
  std::string fileName_;
  int mode_;  // given to the new file: the old file's mode, 0644 for a new one
};

bool MemoryFileStore::exists(std::string_view name, int attributeMask) {
  const Entry* e = find(name);
  if (e == nullptr || e->kind != Kind::file) return false;
  // A plain file is always found, a hidden one only when the mask asks.
  return !readOnlyMode(*e->mode) || (attributeMask & attr::kHidden) != 0;
}

std::unique_ptr<RecordFile> MemoryFileStore::open(std::string_view name, int recordLength) {
  std::string fileName(fileNameOf(name));
  if (recordLength < 1 || fileName.empty() || fileName == "." || fileName == "..") return nullptr;
  const Entry* e = find(fileName);
  if (e == nullptr) {
    return std::make_unique<MemoryRecordFile>(*this, fileName, recordLength, "", false,
                                              kNormalMode);
  }
  if (e->kind != Kind::file) return nullptr;
  std::size_t wanted = static_cast<std::size_t>(
      std::min(static_cast<long long>(recordLength) * kRecordsRead, kMaxRecordFileBytes));
  return std::make_unique<MemoryRecordFile>(
      *this, fileName, recordLength, e->bytes.substr(0, wanted), readOnlyMode(*e->mode), *e->mode);
}

bool MemoryFileStore::setAttributes(std::string_view name, int attributes) {
  bool done = setAttributesUntraced(name, attributes);
  if (trace) {
    trace->line("file mode " + RunTrace::escaped(name) + " " + std::to_string(attributes) +
                (done ? " ok" : " refused"));
  }
  return done;
}

bool MemoryFileStore::setAttributesUntraced(std::string_view name, int attributes) {
  auto it = entries_.find(fileNameOf(name));
  if (it == entries_.end() || it->second.kind != Kind::file || faults.modeChangeRefused) {
    return false;
  }
  Entry& e = it->second;
  int mode = (attributes & attr::kReadOnly) != 0 ? *e.mode & ~kWriteBits : *e.mode | kOwnerWrite;
  if (mode == *e.mode) return true;
  // A file shared with another name keeps its mode there: this name gets a
  // file of its own, as the directory store gives it.
  if (e.mode.use_count() > 1) e.mode = std::make_shared<int>(*e.mode);
  *e.mode = mode;
  return true;
}

bool MemoryFileStore::replace(const std::string& fileName, const std::string& contents, int mode) {
  bool done = replaceUntraced(fileName, contents, mode);
  if (trace) {
    trace->line("file write " + RunTrace::escaped(fileName) + " " + RunTrace::escaped(contents) +
                (done ? " ok" : " refused"));
  }
  return done;
}

bool MemoryFileStore::replaceUntraced(const std::string& fileName, const std::string& contents,
                                      int mode) {
  // Only a regular file, or nothing, is ever replaced; a link or a directory
  // that appeared at the name while the file was open stays.
  auto it = entries_.find(fileName);
  if (it != entries_.end() && it->second.kind != Kind::file) return false;
  // The temporary beside the target takes the new bytes first.
  if (faults.spaceLeft && contents.size() > *faults.spaceLeft) return false;
  if (faults.shortWrite && !contents.empty()) return false;
  if (faults.renameRefused) return false;
  if (faults.spaceLeft) {
    std::size_t freed = it == entries_.end() ? 0 : it->second.bytes.size();
    *faults.spaceLeft = *faults.spaceLeft - contents.size() + freed;
  }
  entries_[fileName] = Entry{Kind::file, contents, std::make_shared<int>(mode & 0777)};
  return true;
}

void MemoryFileStore::putFile(std::string_view name, std::string bytes, int mode) {
  entries_[std::string(fileNameOf(name))] =
      Entry{Kind::file, std::move(bytes), std::make_shared<int>(mode & 0777)};
}

void MemoryFileStore::putDirectory(std::string_view name) {
  entries_[std::string(fileNameOf(name))] = Entry{Kind::directory, "", std::make_shared<int>(0700)};
}

void MemoryFileStore::putLink(std::string_view name, std::string_view target) {
  // The target is kept as a link keeps it, as text; it is never looked up.
  entries_[std::string(fileNameOf(name))] =
      Entry{Kind::link, std::string(target), std::make_shared<int>(0777)};
}

void MemoryFileStore::putHardLink(std::string_view name, std::string_view target) {
  const Entry* e = find(target);
  if (e != nullptr && e->kind == Kind::file) entries_[std::string(fileNameOf(name))] = *e;
}

void MemoryFileStore::remove(std::string_view name) {
  auto it = entries_.find(fileNameOf(name));
  if (it != entries_.end()) entries_.erase(it);
}

MemoryFileStore::Kind MemoryFileStore::kind(std::string_view name) const {
  const Entry* e = find(name);
  return e == nullptr ? Kind::none : e->kind;
}

std::optional<std::string> MemoryFileStore::contents(std::string_view name) const {
  const Entry* e = find(name);
  if (e == nullptr || e->kind != Kind::file) return std::nullopt;
  return e->bytes;
}

int MemoryFileStore::mode(std::string_view name) const {
  const Entry* e = find(name);
  return e == nullptr || e->kind != Kind::file ? -1 : *e->mode;
}

std::vector<std::string> MemoryFileStore::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

const MemoryFileStore::Entry* MemoryFileStore::find(std::string_view name) const {
  auto it = entries_.find(fileNameOf(name));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace qx
