#include "platform/tty/terminal_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/os/terminal_signals.h"

namespace qx {
namespace {

// A terminal (or a pipe) left non-blocking by another program, its reader
// behind: the writer is already full when the text comes, and the reader
// takes small pieces. Every byte arrives, in order.
TEST(TerminalOutput, ANonBlockingTerminalWithASlowReaderGetsAllOfTheText) {
  for (bool pty : {true, false}) {
    int readEnd = -1, writeEnd = -1;
    if (pty) {
      readEnd = posix_openpt(O_RDWR | O_NOCTTY);
      ASSERT_GE(readEnd, 0);
      ASSERT_EQ(grantpt(readEnd), 0);
      ASSERT_EQ(unlockpt(readEnd), 0);
      writeEnd = open(ptsname(readEnd), O_RDWR | O_NOCTTY | O_NONBLOCK);
      ASSERT_GE(writeEnd, 0);
      termios raw{};
      tcgetattr(writeEnd, &raw);
      cfmakeraw(&raw);  // no newline translation: the bytes as written
      tcsetattr(writeEnd, TCSANOW, &raw);
    } else {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      readEnd = fds[0];
      writeEnd = fds[1];
      fcntl(writeEnd, F_SETFL, fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
    }
    std::string before;
    while (write(writeEnd, "f", 1) == 1) before += 'f';
    ASSERT_EQ(errno, EAGAIN) << "the writer is full";

    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
      text += "\x1b[" + std::to_string(i % 25 + 1) + ";1Hrow ";
    std::string got;
    std::thread reader([&] {
      char piece[300];
      ssize_t n;
      while ((n = read(readEnd, piece, sizeof piece)) > 0)
        got.append(piece, static_cast<std::size_t>(n));
    });
    EXPECT_TRUE(writeAll(writeEnd, text)) << (pty ? "pty" : "pipe");
    close(writeEnd);  // the reader sees the end once it has read everything
    reader.join();
    close(readEnd);
    EXPECT_EQ(got.size(), before.size() + text.size()) << (pty ? "pty" : "pipe");
    EXPECT_TRUE(got == before + text) << (pty ? "pty" : "pipe");
  }
  EXPECT_FALSE(writeAll(-1, "x")) << "a refusal is no success";
}

// Asked to end while the terminal reads nothing (tmux stopped, say), the
// program must still get out: the write gives up after about a second, and
// what comes after it (the restore) no longer waits. Run in a child, as the
// termination signal stays noted for the rest of the process; without the
// limit the child never returns.
TEST(TerminalOutputDeathTest, AskedToEndTheProgramGivesUpOnATerminalThatReadsNothing) {
  EXPECT_EXIT(
      {
        int fds[2];
        if (pipe(fds) != 0) std::_Exit(3);
        fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
        while (write(fds[1], "f", 1) == 1) {
        }
        terminal_signals::install();
        raise(SIGTERM);
        bool first = writeAll(fds[1], "\x1b[H\x1b[2Jthe picture");
        bool restore = writeAll(fds[1], "\x1b[?1049l\x1b[?25h");
        std::_Exit(!first && !restore ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qx
