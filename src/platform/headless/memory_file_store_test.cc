// The in-memory store: held to the cases every store meets, and then its
// faults, each of which must fail the save and leave the old file whole.
#include "platform/headless/memory_file_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testkit/file_store_contract.h"

namespace qx {
namespace {

struct MemoryHarness {
  MemoryFileStore memory;

  FileStore& store() { return memory; }
  void putFile(std::string_view name, std::string bytes, int mode) {
    memory.putFile(name, std::move(bytes), mode);
  }
  void putDirectory(std::string_view name) { memory.putDirectory(name); }
  void putLink(std::string_view name, std::string_view target) { memory.putLink(name, target); }
  void putHardLink(std::string_view name, std::string_view target) {
    memory.putHardLink(name, target);
  }
  void remove(std::string_view name) { memory.remove(name); }
  std::optional<std::string> contents(std::string_view name) const { return memory.contents(name); }
  int mode(std::string_view name) const { return memory.mode(name); }
  std::set<std::string> names() const {
    auto all = memory.names();
    return {all.begin(), all.end()};
  }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Memory, FileStoreContract, MemoryHarness);

constexpr const char* kName = "C:\\!CAL$.$$$";
const std::string kOld = std::string(40, 'o') + std::string("\x00\xD4\xEF\x47", 4);
const std::string kNew = std::string(40, 'n') + std::string("\x00\xD4\xEF\x47", 4);

bool save(MemoryFileStore& store, const std::string& bytes) {
  auto file = store.open(kName, 44);
  return file != nullptr && file->write(1, bytes) && file->close();
}

TEST(MemoryFileStore, EachFaultFailsTheSaveAndLeavesTheOldFileAsItWas) {
  struct Case {
    const char* what;
    void (*set)(MemoryFileStore::Faults& f);
  } cases[] = {
      {"disk full", [](MemoryFileStore::Faults& f) { f.spaceLeft = 0; }},
      // Over an old file of the same length: the old file's room comes back
      // only after the new one is written.
      {"a byte short of a record", [](MemoryFileStore::Faults& f) { f.spaceLeft = 43; }},
      {"short write", [](MemoryFileStore::Faults& f) { f.shortWrite = true; }},
      {"rename refused", [](MemoryFileStore::Faults& f) { f.renameRefused = true; }},
  };
  for (const Case& c : cases) {
    for (bool present : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (present ? ", over an old file" : ", a new file"));
      MemoryFileStore store;
      if (present) store.putFile(kName, kOld, 0600);
      c.set(store.faults);
      EXPECT_FALSE(save(store, kNew));
      if (present) {
        EXPECT_EQ(store.contents(kName), kOld);
        EXPECT_EQ(store.mode(kName), 0600);
      }
      EXPECT_EQ(store.names().size(), present ? 1u : 0u);

      // Nothing of the failure stays behind once the fault is gone.
      store.faults = {};
      EXPECT_TRUE(save(store, kNew));
      EXPECT_EQ(store.contents(kName), kNew);
      EXPECT_EQ(store.mode(kName), present ? 0600 : 0644);
    }
  }
}

TEST(MemoryFileStore, TheDiskFillsAsFilesGrowAndEmptiesAsTheyShrink) {
  MemoryFileStore store;
  store.putFile(kName, kOld);
  store.faults.spaceLeft = 44;
  // A record over a record: the old file's room is given back.
  EXPECT_TRUE(save(store, kNew));
  EXPECT_EQ(store.faults.spaceLeft, 44u);
  // Two records need 88 bytes beside the old 44.
  {
    auto file = store.open(kName, 44);
    ASSERT_TRUE(file->write(2, kNew));
    EXPECT_FALSE(file->close());
  }
  EXPECT_EQ(store.contents(kName), kNew);
  store.faults.spaceLeft = 88;
  {
    auto file = store.open(kName, 44);
    ASSERT_TRUE(file->write(2, kOld));
    EXPECT_TRUE(file->close());
  }
  EXPECT_EQ(store.faults.spaceLeft, 44u);
  EXPECT_EQ(store.contents(kName), kNew + kOld);
}

TEST(MemoryFileStore, ARefusedModeChangeLeavesTheMode) {
  MemoryFileStore store;
  store.putFile(kName, kOld, 0444);
  store.faults.modeChangeRefused = true;
  EXPECT_FALSE(store.setAttributes(kName, 0));
  EXPECT_EQ(store.mode(kName), 0444);
  // Still read-only, so a write to it is refused too.
  EXPECT_FALSE(save(store, kNew));
  EXPECT_EQ(store.contents(kName), kOld);
}

TEST(MemoryFileStore, TestsReachAFileByItsCalendarNameOrItsOwn) {
  MemoryFileStore store;
  store.putFile("!CAL$.$$$", kOld, 0444);
  EXPECT_EQ(store.contents("C:\\!CAL$.$$$"), kOld);
  EXPECT_EQ(store.mode("D:!CAL$.$$$"), 0444);
  EXPECT_EQ(store.kind(kName), MemoryFileStore::Kind::file);
  store.putLink(kName, "elsewhere");
  EXPECT_EQ(store.kind("!CAL$.$$$"), MemoryFileStore::Kind::link);
  EXPECT_EQ(store.contents(kName), std::nullopt);
  EXPECT_EQ(store.mode(kName), -1);
  store.remove(kName);
  EXPECT_EQ(store.kind(kName), MemoryFileStore::Kind::none);
  EXPECT_TRUE(store.names().empty());
}

}  // namespace
}  // namespace qx
