#include "platform/tty/terminal_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// Whether a thread of this process waits in the kernel, as a write to a
// terminal that takes nothing does.
bool sleeping(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::size_t end = line.rfind(')');
  return end != std::string::npos && line.compare(end, 3, ") S") == 0;
}

[[noreturn]] void exitSaying(const char* why) {
  std::fputs(why, stderr);
  std::_Exit(1);
}

struct Stall {
  const char* name;
  bool blocking;   // the terminal's open file as an ordinary terminal's is
  bool toAnother;  // the signal taken by a thread other than the writer
};

// In a child: a terminal whose reader has stopped, full, and a picture being
// written to it when a termination signal comes.
[[noreturn]] void endWhileTheTerminalTakesNothing(const Stall& stall) {
  int reader = posix_openpt(O_RDWR | O_NOCTTY);
  if (reader < 0 || grantpt(reader) != 0 || unlockpt(reader) != 0) exitSaying("no pty");
  int terminal = open(ptsname(reader), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios raw{};
  tcgetattr(terminal, &raw);
  cfmakeraw(&raw);
  tcsetattr(terminal, TCSANOW, &raw);
  while (write(terminal, "f", 1) == 1) {
  }
  if (stall.blocking) fcntl(terminal, F_SETFL, fcntl(terminal, F_GETFL) & ~O_NONBLOCK);
  terminal_signals::install();
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(10));
    exitSaying("still writing 10 s after the signal");
  }).detach();
  // The signal comes once the write waits.
  std::thread([writer = gettid(), toAnother = stall.toAnother] {
    while (!sleeping(writer)) std::this_thread::yield();
    if (toAnother) {
      raise(SIGTERM);
    } else {
      tgkill(getpid(), writer, SIGTERM);
    }
  }).detach();
  std::string picture;
  for (int row = 1; row <= 25; ++row)
    picture += "\x1b[" + std::to_string(row) + ";1H" + std::string(80, 'x');
  if (writeAll(terminal, picture)) exitSaying("the picture was taken");
  const std::string restore = "\x1b[?1049l\x1b[?25h\x1b[?1l\x1b>";
  if (!writeAll(terminal, restore)) exitSaying("the restore was refused");
  fcntl(reader, F_SETFL, O_NONBLOCK);
  std::string got;
  char piece[4096];
  for (ssize_t n; (n = read(reader, piece, sizeof piece)) > 0;)
    got.append(piece, static_cast<std::size_t>(n));
  if (!got.ends_with(restore)) exitSaying("the terminal reads no restore at the end");
  std::_Exit(0);
}

// Asked to end while the terminal takes nothing, whether its open file is
// blocking (an ordinary terminal: a stalled ssh session, a frozen emulator)
// or left non-blocking by another program, the program gets out within about
// a second, whichever thread the signal comes to. What the terminal had not
// taken of the picture is dropped, so that the restore after it is what the
// terminal reads last once it reads again.
TEST(TerminalOutputDeathTest, AskedToEndWhileTheTerminalTakesNothingTheRestoreStillGoesOut) {
  const Stall stalls[] = {
      {"blocking, the signal to the writer", true, false},
      {"blocking, the signal to another thread", true, true},
      {"non-blocking, the signal to another thread", false, true},
  };
  for (const Stall& stall : stalls) {
#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer holds a signal back until the thread it came to leaves
    // its system call, which a restarted write never does.
    if (!stall.toAnother) continue;
#endif
    EXPECT_EXIT(endWhileTheTerminalTakesNothing(stall), testing::ExitedWithCode(0), "")
        << stall.name;
  }
}

}  // namespace
}  // namespace qx
