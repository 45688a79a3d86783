// What every FileStore does wherever the calendar can tell, as one typed test
// suite: each store's tests instantiate it with a harness of their own, so
// the in-memory store of the headless platform is held to the same cases as
// the directory store on a real disk. Only tests include this.
//
// A harness offers:
//   FileStore& store();
//   void putFile(std::string_view fileName, std::string bytes, int mode);
//   void putDirectory(std::string_view fileName);
//   void putLink(std::string_view fileName, std::string_view targetFileName);
//   void putHardLink(std::string_view fileName, std::string_view targetFileName);
//   void remove(std::string_view fileName);
//   std::optional<std::string> contents(std::string_view fileName);  // regular files only
//   int mode(std::string_view fileName);  // -1 unless a regular file
//   std::set<std::string> names();        // everything there, temporaries included
#pragma once

#include <optional>
#include <set>
#include <string>

#include "gtest/gtest.h"
#include "platform/file_store.h"

namespace qx {

template <typename Harness>
class FileStoreContract : public ::testing::Test {
 protected:
  static constexpr const char* kName = "C:\\!CAL$.$$$";
  static constexpr const char* kFile = "!CAL$.$$$";
  // A settings record as the calendar writes it: the title blank-padded to
  // 40 bytes, then the little-endian stamp 122792.0f.
  const std::string record =
      std::string("Our Family Calendar").append(21, ' ') + std::string("\x00\xD4\xEF\x47", 4);

  Harness h;
};

TYPED_TEST_SUITE_P(FileStoreContract);

TYPED_TEST_P(FileStoreContract, AMissingFileIsMadeOnCloseAndNotBefore) {
  auto& h = this->h;
  EXPECT_FALSE(h.store().exists(this->kName, 39));
  auto file = h.store().open(this->kName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), "");
  ASSERT_TRUE(file->write(1, this->record));
  EXPECT_EQ(h.names(), std::set<std::string>{}) << "nothing is stored before close";
  ASSERT_TRUE(file->close());
  EXPECT_FALSE(file->write(1, this->record)) << "a closed file takes no more";

  EXPECT_EQ(h.names(), std::set<std::string>{this->kFile});
  EXPECT_EQ(h.contents(this->kFile), this->record);
  EXPECT_EQ(h.mode(this->kFile), 0644);
  // The drive letter does not matter.
  EXPECT_TRUE(h.store().exists("A:\\!CAL$.$$$", 0));
  auto again = h.store().open("D:!CAL$.$$$", 44);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->read(1), this->record);
  EXPECT_TRUE(again->close());
}

TYPED_TEST_P(FileStoreContract, RecordsHaveTheirFixedLengthAndTheFileKeepsItsMode) {
  auto& h = this->h;
  h.putFile(this->kFile, this->record, 0600);
  auto file = h.store().open(this->kName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(0), "");
  EXPECT_EQ(file->read(2), "");
  ASSERT_TRUE(file->write(3, "short"));
  ASSERT_TRUE(file->write(2, std::string(50, 'x')));
  ASSERT_TRUE(file->close());
  EXPECT_EQ(h.contents(this->kFile),
            this->record + std::string(44, 'x') + "short" + std::string(39, '\0'));
  EXPECT_EQ(h.mode(this->kFile), 0600);
}

TYPED_TEST_P(FileStoreContract, ReadingOrDroppingAFileLeavesItAlone) {
  auto& h = this->h;
  std::string cutOff = this->record.substr(0, 30);
  h.putFile(this->kFile, cutOff, 0644);
  {
    auto file = h.store().open(this->kName, 44);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->read(1), cutOff);
    EXPECT_EQ(file->read(2), "");
    EXPECT_TRUE(file->close());
  }
  {
    // Staged and never closed.
    auto file = h.store().open(this->kName, 44);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->write(1, std::string(44, 'n')));
  }
  EXPECT_EQ(h.contents(this->kFile), cutOff);
  EXPECT_EQ(h.names(), std::set<std::string>{this->kFile});
}

TYPED_TEST_P(FileStoreContract, AttributesAreModesAndAHiddenFileNeedsTheHiddenBit) {
  auto& h = this->h;
  EXPECT_FALSE(h.store().setAttributes(this->kName, 3)) << "no file yet";
  h.putFile(this->kFile, this->record, 0644);
  ASSERT_TRUE(h.store().setAttributes(this->kName, 3));
  EXPECT_EQ(h.mode(this->kFile), 0444);
  const struct {
    int mask;
    bool found;
  } masks[] = {{39, true}, {2, true}, {0, false}, {1, false}, {32, false}};
  for (auto m : masks) EXPECT_EQ(h.store().exists(this->kName, m.mask), m.found) << m.mask;

  // Read-only: readable, but a write is refused and the file stays.
  auto file = h.store().open(this->kName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), this->record);
  EXPECT_FALSE(file->write(1, std::string(44, 'z')));
  EXPECT_TRUE(file->close());
  EXPECT_EQ(h.contents(this->kFile), this->record);

  ASSERT_TRUE(h.store().setAttributes(this->kName, 0));
  EXPECT_EQ(h.mode(this->kFile), 0644);
  EXPECT_TRUE(h.store().exists(this->kName, 0));
}

// Read-only takes the write bits away and normal gives the owner's back; the
// bits the user chose otherwise stay, so lifting the attribute for a save and
// putting it back gives the file its very mode again.
TYPED_TEST_P(FileStoreContract, AttributesChangeOnlyTheWriteBits) {
  auto& h = this->h;
  const struct {
    int found, normal, readOnly;
  } modes[] = {
      {0444, 0644, 0444}, {0644, 0644, 0444}, {0400, 0600, 0400},
      {0600, 0600, 0400}, {0640, 0640, 0440}, {0755, 0755, 0555},
  };
  for (auto m : modes) {
    SCOPED_TRACE(testing::Message() << std::oct << m.found);
    h.putFile(this->kFile, this->record, m.found);
    bool readOnly = (m.found & 0200) == 0;
    ASSERT_TRUE(h.store().setAttributes(this->kName, 0));
    EXPECT_EQ(h.mode(this->kFile), m.normal);
    ASSERT_TRUE(h.store().setAttributes(this->kName, readOnly ? 3 : 0));
    EXPECT_EQ(h.mode(this->kFile), m.found) << "put back";
    ASSERT_TRUE(h.store().setAttributes(this->kName, 3));
    EXPECT_EQ(h.mode(this->kFile), m.readOnly);
  }
}

// Only the first record is read, however long the file, and a save makes the
// records read and written the whole new file.
TYPED_TEST_P(FileStoreContract, AFileOfAnyLengthGivesItsFirstRecordAndASaveReplacesItWhole) {
  auto& h = this->h;
  h.putFile(this->kFile, this->record + std::string(3 << 20, 'z'), 0644);
  auto file = h.store().open(this->kName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), this->record);
  EXPECT_EQ(file->read(2), "") << "nothing past the first record is read";
  ASSERT_TRUE(file->write(1, std::string(44, 'n')));
  ASSERT_TRUE(file->close());
  EXPECT_EQ(h.contents(this->kFile), std::string(44, 'n'));
  EXPECT_EQ(h.names(), std::set<std::string>{this->kFile});
}

TYPED_TEST_P(FileStoreContract, NamesThatAreNoFileAreRefused) {
  auto& h = this->h;
  h.putFile("elsewhere", "untouched", 0600);
  const struct {
    const char* what;
    void (*make)(TypeParam& h);
  } obstacles[] = {
      {"link to a file", [](TypeParam& h) { h.putLink("!CAL$.$$$", "elsewhere"); }},
      {"dangling link", [](TypeParam& h) { h.putLink("!CAL$.$$$", "nowhere"); }},
      {"directory", [](TypeParam& h) { h.putDirectory("!CAL$.$$$"); }},
  };
  for (const auto& o : obstacles) {
    SCOPED_TRACE(o.what);
    o.make(h);
    EXPECT_FALSE(h.store().exists(this->kName, 39));
    EXPECT_EQ(h.store().open(this->kName, 44), nullptr);
    EXPECT_FALSE(h.store().setAttributes(this->kName, 3));
    EXPECT_FALSE(h.store().setAttributes(this->kName, 0));
    EXPECT_EQ(h.contents("elsewhere"), "untouched");
    EXPECT_EQ(h.mode("elsewhere"), 0600);
    EXPECT_EQ(h.names(), (std::set<std::string>{"!CAL$.$$$", "elsewhere"}));
    h.remove("!CAL$.$$$");
  }
  // Names with no file in them, and records of no length.
  for (const char* name : {"C:\\", "C:", "C:.", "C:\\.."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(h.store().exists(name, 39));
    EXPECT_EQ(h.store().open(name, 44), nullptr);
    EXPECT_FALSE(h.store().setAttributes(name, 0));
  }
  EXPECT_EQ(h.store().open(this->kName, 0), nullptr);
}

TYPED_TEST_P(FileStoreContract, AReplacementLeavesWhatAppearedAtTheNameMeanwhile) {
  auto& h = this->h;
  for (bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "directory");
    h.putFile("elsewhere", "untouched", 0644);
    h.putFile(this->kFile, this->record, 0644);
    auto file = h.store().open(this->kName, 44);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->write(1, std::string(44, 'n')));
    h.remove(this->kFile);
    if (link) {
      h.putLink(this->kFile, "elsewhere");
    } else {
      h.putDirectory(this->kFile);
    }
    EXPECT_FALSE(file->close());
    EXPECT_FALSE(file->close()) << "the failure stands";
    EXPECT_EQ(h.contents(this->kFile), std::nullopt);
    EXPECT_EQ(h.contents("elsewhere"), "untouched");
    EXPECT_EQ(h.names(), (std::set<std::string>{"!CAL$.$$$", "elsewhere"}));
    h.remove(this->kFile);
  }
}

// A settings file that is a second name of a file elsewhere: the save, in
// the steps the calendar takes (lift the read-only attribute, write, put it
// back) and when it fails, never changes that file's mode or bytes.
TYPED_TEST_P(FileStoreContract, ASaveLeavesAFileSharedWithAnotherNameAlone) {
  auto& h = this->h;
  for (bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved" : "failed");
    h.putFile("elsewhere", this->record, 0444);
    h.putHardLink(this->kFile, "elsewhere");
    ASSERT_TRUE(h.store().setAttributes(this->kName, 0));
    EXPECT_EQ(h.mode(this->kFile), 0644);
    EXPECT_EQ(h.mode("elsewhere"), 0444) << "lifting the attribute";
    if (saved) {
      auto file = h.store().open(this->kName, 44);
      ASSERT_NE(file, nullptr);
      ASSERT_TRUE(file->write(1, std::string(44, 'n')));
      ASSERT_TRUE(file->close());
      EXPECT_EQ(h.contents(this->kFile), std::string(44, 'n'));
    }
    ASSERT_TRUE(h.store().setAttributes(this->kName, 3));
    EXPECT_EQ(h.mode(this->kFile), 0444);
    EXPECT_EQ(h.mode("elsewhere"), 0444);
    EXPECT_EQ(h.contents("elsewhere"), this->record);
    EXPECT_EQ(h.names(), (std::set<std::string>{this->kFile, "elsewhere"}));
    h.remove(this->kFile);
    h.remove("elsewhere");
  }
}

REGISTER_TYPED_TEST_SUITE_P(
    FileStoreContract, AMissingFileIsMadeOnCloseAndNotBefore,
    RecordsHaveTheirFixedLengthAndTheFileKeepsItsMode, ReadingOrDroppingAFileLeavesItAlone,
    AttributesAreModesAndAHiddenFileNeedsTheHiddenBit, AttributesChangeOnlyTheWriteBits,
    AFileOfAnyLengthGivesItsFirstRecordAndASaveReplacesItWhole, NamesThatAreNoFileAreRefused,
    AReplacementLeavesWhatAppearedAtTheNameMeanwhile, ASaveLeavesAFileSharedWithAnotherNameAlone);

}  // namespace qx
