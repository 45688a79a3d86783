#include "platform/os/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qx {
namespace {

class LogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qxcal-log-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const char* name) const { return dir_ + "/" + name; }

  static std::string readAll(int fd) {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
    return out;
  }

  std::string dir_;
};

TEST_F(LogFileTest, AppendsLinesToAFileAndRefusesWhatCannotBeWritten) {
  std::string error;
  {
    int fd = ::open(path("log").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::write(fd, "before\n", 7), 7);
    ::close(fd);
    auto log = LogFile::open(path("log"), error);
    ASSERT_NE(log, nullptr) << error;
    log->write("one\n");
    log->write("two\n");
    EXPECT_EQ(log->dropped(), 0u);
  }
  int fd = ::open(path("log").c_str(), O_RDONLY);
  EXPECT_EQ(readAll(fd), "before\none\ntwo\n");  // no note: nothing was dropped
  ::close(fd);

  // A FIFO nobody reads is refused at once, not waited on.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(LogFile::open(path("fifo"), error), nullptr);
  EXPECT_EQ(error, "it is a pipe that no process reads");
  EXPECT_EQ(LogFile::open(dir_, error), nullptr);
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(LogFile::open(path("missing/log"), error), nullptr);
  EXPECT_EQ(error, "No such file or directory");

  EXPECT_EQ(droppedLinesNote(1), "qxcal: 1 line dropped; the log could not take them in time\n");
}

// A reader that reads only now and then lets the pipe fill; the writer drops
// and counts instead of waiting. The lines that arrive are whole, and the
// last line gives the count, so every line is either there or counted.
TEST_F(LogFileTest, AFullPipeDropsWholeLinesAndTheLastLineCountsThem) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  constexpr int kLines = 50'000;  // 600 kB, far more than a pipe holds
  std::string got;
  std::size_t dropped = 0;
  {
    std::string error;
    auto log = LogFile::open(path("fifo"), error);
    ASSERT_NE(log, nullptr) << error;
    for (int i = 0; i < kLines; ++i) {
      log->write("line " + std::to_string(100'000 + i) + "\n");
      if (i % 10'000 == 0) got += readAll(reader);  // a reader that reads now and then
    }
    got += readAll(reader);
    dropped = log->dropped();
  }
  got += readAll(reader);
  ::close(reader);
  ASSERT_GT(dropped, 0u);
  std::string note = droppedLinesNote(dropped);
  ASSERT_TRUE(got.ends_with(note));
  got.resize(got.size() - note.size());
  std::size_t kept = 0;
  for (std::size_t at = 0; at < got.size(); at += 12, ++kept) {
    ASSERT_EQ(got.compare(at, 5, "line "), 0) << "at byte " << at;
    ASSERT_EQ(got[at + 11], '\n') << "at byte " << at;
  }
  EXPECT_EQ(kept + dropped, static_cast<std::size_t>(kLines));
}

// A log the program creates is readable by all and writable by whom the
// umask lets write, as any file a program makes: never executable, never
// private without the user's umask saying so.
TEST_F(LogFileTest, ANewLogGetsTheModeTheUmaskLeaves) {
  for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    mode_t saved = umask(mask);
    std::string error;
    std::string name = path(("new-" + std::to_string(mask)).c_str());
    EXPECT_NE(LogFile::open(name, error), nullptr) << error;
    umask(saved);
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "umask " << mask;
  }
}

}  // namespace
}  // namespace qx
