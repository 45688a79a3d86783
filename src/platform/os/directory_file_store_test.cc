// The settings store on a real directory: names with drive letters, record
// reads and writes, the attribute modes, the refusal of links and other
// non-regular files, and replacement that leaves the old file intact when
// anything goes wrong. These run as root in CI, so failures are provoked by
// what is in the way (a file where the directory should be, a link or a
// directory swapped in, a file size limit) rather than by permissions.
#include "platform/os/directory_file_store.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "gtest/gtest.h"
#include "testkit/file_store_contract.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// The name the fixture's tests hand to the store. On disk it appears as !CAL$.$$$, without drive
// and backslash, so checks made directly on the directory use that shorter form.
constexpr const char* kSettingsName = "C:\\!CAL$.$$$";

class DirectoryFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so the pattern must be a writable string of
    // our own.
    std::string pattern = (fs::temp_directory_path() / "qxcal-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // With an error_code remove_all does not throw. It removes links themselves and never follows
    // them.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static void writeFile(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes can be read back
    // at once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t modeOf(const fs::path& path) {
    // lstat, so that a link shows its own mode and not its target's. Nothing at the path gives 0,
    // which no expected mode here equals.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // Takes in every entry, so a temporary file left behind shows up as a second name. A set makes
  // the comparison independent of directory order.
  static std::set<std::string> namesIn(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path root_;
};

// A settings record as the calendar writes it: the title blank-padded to 40
// bytes, then the little-endian stamp 122792.0f.
const std::string kRecord =
    std::string("Our Family Calendar").append(21, ' ') + std::string("\x00\xD4\xEF\x47", 4);

// The cases every store meets, here on a directory of its own that does not
// exist until something is put or saved there.
class DirectoryHarness {
 public:
  ~DirectoryHarness() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  FileStore& store() { return store_; }
  // The mode is set after the write, because the mode a stream creates a file with depends on the
  // umask.
  void putFile(std::string_view name, const std::string& bytes, int mode) {
    fs::create_directories(directory());
    std::ofstream(path(name), std::ios::binary) << bytes;
    ::chmod(path(name).c_str(), static_cast<mode_t>(mode));
  }
  void putDirectory(std::string_view name) { fs::create_directories(path(name)); }
  void putLink(std::string_view name, std::string_view target) {
    fs::create_directories(directory());
    // The target need not exist, so this can also make a dangling link.
    fs::create_symlink(path(target), path(name));
  }
  void putHardLink(std::string_view name, std::string_view target) {
    // Unlike putLink, this needs the target to be there already, and with it the directory.
    fs::create_hard_link(path(target), path(name));
  }
  void remove(std::string_view name) { fs::remove(path(name)); }
  std::optional<std::string> contents(std::string_view name) {
    // symlink_status does not follow links, so a link to a regular file gives nullopt, as do a
    // directory and a missing name. An empty regular file gives an empty string instead.
    if (!fs::is_regular_file(fs::symlink_status(path(name)))) return std::nullopt;
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int mode(std::string_view name) {
    struct stat st;
    // -1 cannot be mistaken for a mode, whereas 0 is a mode a file can really have.
    if (::lstat(path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int>(st.st_mode & 07777);
  }
  std::set<std::string> names() {
    std::set<std::string> names;
    // directory_iterator throws on a missing directory, and before the first put or save there is
    // none. That counts as holding no names.
    if (!fs::exists(directory())) return names;
    for (const auto& entry : fs::directory_iterator(directory())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  // One level below root_, so that it is missing at the start. It must stay the same path that
  // store_ is built with.
  fs::path directory() const { return root_ / "qxcal"; }
  fs::path path(std::string_view name) const { return directory() / std::string(name); }

  static fs::path makeRoot() {
    std::string pattern = (fs::temp_directory_path() / "qxcal-store-XXXXXX").string();
    // gtest's ASSERT macros return without a value and cannot be used in a function that returns
    // one, hence the exception.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }

  // Must be declared before store_: members are initialised in this order, and store_ takes its
  // path from root_.
  fs::path root_ = makeRoot();
  DirectoryFileStore store_{(root_ / "qxcal").string()};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Directory, FileStoreContract, DirectoryHarness);

TEST_F(DirectoryFileStoreTest, RecordWrittenIntoAMissingDirectoryAndReadBack) {
  // Two levels are missing here, so the save has to make the parent directory as well.
  fs::path directory = root_ / "config" / "qxcal";
  DirectoryFileStore store(directory.string());
  EXPECT_FALSE(store.exists(kSettingsName, 39));

  // 44 is the record length: 19 letters of title and 21 blanks make 40, and the stamp adds 4.
  // Opening succeeds although there is no file yet.
  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), "");
  ASSERT_TRUE(file->write(1, kRecord));
  EXPECT_FALSE(fs::exists(directory)) << "nothing reaches the disk before close";
  ASSERT_TRUE(file->close());

  EXPECT_EQ(namesIn(directory), std::set<std::string>{"!CAL$.$$$"});
  EXPECT_EQ(readFile(directory / "!CAL$.$$$"), kRecord);
  EXPECT_EQ(modeOf(directory / "!CAL$.$$$"), 0644u);
  EXPECT_EQ(modeOf(directory), 0700u);

  // The drive letter does not matter.
  EXPECT_TRUE(store.exists("A:\\!CAL$.$$$", 39));
  auto again = store.open("D:!CAL$.$$$", 44);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->read(1), kRecord);
  EXPECT_TRUE(again->close());
}

TEST_F(DirectoryFileStoreTest, FixedLengthRecords) {
  DirectoryFileStore store(root_.string());
  writeFile(root_ / "!CAL$.$$$", kRecord);
  ::chmod((root_ / "!CAL$.$$$").c_str(), 0600);

  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  // Records count from 1. The file holds exactly one, so 2 lies past the end and 0 before the
  // start, and both read as empty.
  EXPECT_EQ(file->read(2), "");
  EXPECT_EQ(file->read(0), "");
  // A short record is padded to its length, a long one cut to it.
  ASSERT_TRUE(file->write(3, "short"));
  // Staged after record 3, yet it must land before it: with 44-byte records, record 2 starts at
  // byte 44 and record 3 at byte 88. Of the 50 bytes given, 44 are kept.
  ASSERT_TRUE(file->write(2, std::string(50, 'x')));
  ASSERT_TRUE(file->close());

  // Record 1 was not written but must be carried over. The 5 letters of "short" are filled up with
  // 39 zero bytes, not blanks, for 132 bytes in all.
  std::string expected = kRecord + std::string(44, 'x') + "short" + std::string(39, '\0');
  EXPECT_EQ(readFile(root_ / "!CAL$.$$$"), expected);
  EXPECT_EQ(modeOf(root_ / "!CAL$.$$$"), 0600u) << "the old file's mode is kept";
}

TEST_F(DirectoryFileStoreTest, ShortFileReadsShort) {
  DirectoryFileStore store(root_.string());
  writeFile(root_ / "!CAL$.$$$", kRecord.substr(0, 30));
  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), kRecord.substr(0, 30));
  EXPECT_EQ(file->read(2), "");
  EXPECT_TRUE(file->close());
  // Closing without a write must not pad the 30 bytes to 44.
  EXPECT_EQ(readFile(root_ / "!CAL$.$$$"), kRecord.substr(0, 30)) << "a read leaves it alone";
}

// Only the first record is read, however long the file (here 8 GiB, sparse),
// and a save replaces the whole file with what was staged, atomically.
TEST_F(DirectoryFileStoreTest, AFileOfAnyLengthGivesItsFirstRecordAndIsReplacedWhole) {
  DirectoryFileStore store(root_.string());
  fs::path path = root_ / "!CAL$.$$$";
  writeFile(path, kRecord + "and more");
  // Growing a file this way leaves a hole that takes no disk space. "and more" still follows the
  // first record, so reading record 2 from the file would give more than zeros.
  ASSERT_EQ(::truncate(path.c_str(), 8LL << 30), 0);
  struct stat before;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), kRecord);
  EXPECT_EQ(file->read(2), "") << "nothing past the first record is read";
  ASSERT_TRUE(file->write(1, std::string(44, 'n')));
  ASSERT_TRUE(file->close());

  EXPECT_EQ(readFile(path), std::string(44, 'n'));
  struct stat after;
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // The old file still exists while the new one is written, so the two cannot share an inode
  // number. Writing in place would have kept it.
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file renamed over the old one";
  EXPECT_EQ(namesIn(root_), std::set<std::string>{"!CAL$.$$$"});
}

TEST_F(DirectoryFileStoreTest, AttributesAreModesAndHiddenFilesNeedTheHiddenBit) {
  DirectoryFileStore store(root_.string());
  fs::path path = root_ / "!CAL$.$$$";
  EXPECT_FALSE(store.setAttributes(kSettingsName, 3)) << "no file yet";
  writeFile(path, kRecord);

  ASSERT_TRUE(store.setAttributes(kSettingsName, 3));
  EXPECT_EQ(modeOf(path), 0444u);
  // Only masks containing 2 find the hidden file: 39 is 32 + 4 + 2 + 1, while 0, 1 and 32 lack
  // that bit.
  struct {
    int mask;
    bool found;
  } hiddenCases[] = {{39, true}, {2, true}, {0, false}, {1, false}, {32, false}};
  for (auto c : hiddenCases) EXPECT_EQ(store.exists(kSettingsName, c.mask), c.found) << c.mask;

  // Read-only: readable, but a write is refused and the file stays as it is.
  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->read(1), kRecord);
  // Root may write to a 0444 file, so the refusal has to come from the store looking at the mode,
  // not from the kernel. Nothing is staged, so the close below succeeds.
  EXPECT_FALSE(file->write(1, std::string(44, 'z')));
  EXPECT_TRUE(file->close());
  EXPECT_EQ(readFile(path), kRecord);

  ASSERT_TRUE(store.setAttributes(kSettingsName, 0));
  EXPECT_EQ(modeOf(path), 0644u);
  EXPECT_TRUE(store.exists(kSettingsName, 0));
}

TEST_F(DirectoryFileStoreTest, LinksAndNonRegularFilesAreRefused) {
  fs::path outside = root_ / "outside";
  writeFile(outside, kRecord);
  ::chmod(outside.c_str(), 0600);
  fs::path directory = root_ / "store";
  fs::create_directory(directory);
  fs::path path = directory / "!CAL$.$$$";

  // The lambdas capture nothing and so convert to plain function pointers. Each puts its obstacle
  // at the same path, which the loop must clear before the next case.
  struct Case {
    const char* what;
    void (*make)(const fs::path& path, const fs::path& outside);
  } cases[] = {
      {"link to a file", [](const fs::path& p, const fs::path& o) { fs::create_symlink(o, p); }},
      {"dangling link",
       [](const fs::path& p, const fs::path& o) { fs::create_symlink(o.string() + "-none", p); }},
      {"directory", [](const fs::path& p, const fs::path&) { fs::create_directory(p); }},
      {"fifo", [](const fs::path& p, const fs::path&) { ::mkfifo(p.c_str(), 0644); }},
  };
  DirectoryFileStore store(directory.string());
  for (const Case& c : cases) {
    c.make(path, outside);
    EXPECT_FALSE(store.exists(kSettingsName, 39)) << c.what;
    // For the FIFO this must also return at once: a blocking open for reading would wait for a
    // writer and hang the test.
    EXPECT_EQ(store.open(kSettingsName, 44), nullptr) << c.what;
    EXPECT_FALSE(store.setAttributes(kSettingsName, 3)) << c.what;
    EXPECT_FALSE(store.setAttributes(kSettingsName, 0)) << c.what;
    // 0600 differs from both 0444 and 0644, so either setAttributes call would show here if it
    // went through the link.
    EXPECT_EQ(modeOf(outside), 0600u) << c.what;
    EXPECT_EQ(readFile(outside), kRecord) << c.what;
    // Creating a file through the dangling link would make this one.
    EXPECT_FALSE(fs::exists(outside.string() + "-none")) << c.what;
    fs::remove(path);
  }
}

TEST_F(DirectoryFileStoreTest, ReplacementFailsWhenADirectoryCannotBeMade) {
  fs::path plain = root_ / "plain";
  writeFile(plain, "not a directory");
  // In the first case the store's directory is itself a plain file, in the second its parent is.
  // Opening and writing still succeed, as the directory is needed only at close.
  for (const fs::path& directory : {plain, plain / "qxcal"}) {
    DirectoryFileStore store(directory.string());
    auto file = store.open(kSettingsName, 44);
    ASSERT_NE(file, nullptr) << directory;
    ASSERT_TRUE(file->write(1, kRecord));
    EXPECT_FALSE(file->close()) << directory;
    EXPECT_EQ(readFile(plain), "not a directory");
  }
}

// Whatever is swapped in at the name while the file is open stays there, and
// no temporary file is left behind.
TEST_F(DirectoryFileStoreTest, ReplacementRefusesWhatAppearedAtTheNameMeanwhile) {
  fs::path outside = root_ / "outside";
  fs::path directory = root_ / "store";
  fs::create_directory(directory);
  fs::path path = directory / "!CAL$.$$$";
  DirectoryFileStore store(directory.string());

  for (bool link : {true, false}) {
    writeFile(outside, "untouched");
    writeFile(path, kRecord);
    auto file = store.open(kSettingsName, 44);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->write(1, std::string(44, 'n')));
    // The store saw a regular file here when it opened, so a check made only then is not enough. A
    // rename would silently replace a link, though it fails on a directory.
    fs::remove(path);
    if (link) {
      fs::create_symlink(outside, path);
    } else {
      fs::create_directory(path);
    }
    EXPECT_FALSE(file->close()) << (link ? "link" : "directory");
    EXPECT_EQ(fs::is_symlink(path), link);
    EXPECT_EQ(readFile(outside), "untouched");
    EXPECT_EQ(namesIn(directory), std::set<std::string>{"!CAL$.$$$"});
    fs::remove(path);
  }
}

// Stands in for a full disk: with a file size limit the temporary file's
// write fails part-way, and the old settings must survive whole.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG. It is ignored before the limit drops and restored after the limit is
    // lifted.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit is lowered; with the hard limit untouched, the destructor can raise it
    // again.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(DirectoryFileStoreTest, FailedWriteLeavesTheOldFileWhole) {
  DirectoryFileStore store(root_.string());
  fs::path path = root_ / "!CAL$.$$$";
  writeFile(path, kRecord);

  auto file = store.open(kSettingsName, 44);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->write(1, std::string(44, 'n')));
  bool closed;
  {
    // The limit holds for the whole process, gtest's own output files included, so it covers the
    // close alone and the checks come after the block. Of the 44 bytes, 10 fit before writing
    // fails.
    FileSizeLimit limit(10);
    closed = file->close();
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(readFile(path), kRecord);
  EXPECT_EQ(modeOf(path), 0644u);
  EXPECT_EQ(namesIn(root_), std::set<std::string>{"!CAL$.$$$"});
}

}  // namespace
}  // namespace qx
