#include "platform/tty/terminal_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/os/terminal_signals.h"
#include "platform/program_clock.h"

namespace qx {
namespace {

// What a crashed process wrote on its standard output before it died, the
// signal it died of, and whether it left that output non-blocking.
struct Crash {
  std::string written;
  int signal = 0;
  bool leftNonBlocking = false;
};

// The process finds its output blocking and makes it non-blocking, as a
// child of the calendar may, before the fault.
Crash crashWith(const std::string& restore) {
  int out[2];
  if (pipe(out) != 0) return {};
  int probe = dup(out[1]);  // the same open file, to see its flags after
  pid_t pid = fork();
  if (pid == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Nothing of the test's own terminal is touched: the modes go to
    // /dev/null, the text into the pipe.
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(probe);
    terminal_signals::install();
    termios modes{};
    if (!terminal_signals::setCrashRestore(restore, modes)) _exit(3);
    int found = fcntl(STDOUT_FILENO, F_GETFL);
    terminal_signals::setCrashFileFlags(-1, found);
    fcntl(STDOUT_FILENO, F_SETFL, found | O_NONBLOCK);
    raise(SIGSEGV);
    _exit(4);
  }
  close(out[1]);
  Crash c;
  int status = 0;
  waitpid(pid, &status, 0);  // the text fits in the pipe
  c.signal = WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status);
  c.leftNonBlocking = (fcntl(probe, F_GETFL) & O_NONBLOCK) != 0;
  close(probe);
  char buf[512];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0)
    c.written.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  return c;
}

// A crash leaves the alternate screen, shows the cursor and ends keypad
// mode before it resets the attributes, and writes all of it also where the
// attribute reset is long (800 bytes here); the terminal's file flags go
// back as found.
TEST(CrashRestore, TheWholeTextIsWrittenMostImportantFirst) {
  TerminalCaps caps = TerminalCaps::ansi();
  caps.smkx = "\x1b[?1h\x1b=";
  caps.rmkx = "\x1b[?1l\x1b>";
  caps.sgr0.clear();
  for (int i = 0; i < 200; ++i) caps.sgr0 += "\x1b[0m";
  std::string text = crashRestoreText(caps);
  EXPECT_EQ(text.rfind("\x1b[?1049l\x1b[?25h\x1b[?1l\x1b>", 0), 0u) << "screen, cursor, keys first";
  EXPECT_EQ(text.substr(text.size() - caps.sgr0.size()), caps.sgr0) << "the attributes last";

  Crash c = crashWith(text);
  EXPECT_EQ(c.signal, SIGSEGV) << "dies of the same signal";
  EXPECT_TRUE(c.written == text) << c.written.size() << " of " << text.size() << " bytes";
  EXPECT_FALSE(c.leftNonBlocking) << "the output's flags as found";

  // Longer than the handler has room for: refused, not cut.
  Crash tooLong = crashWith(std::string(terminal_signals::kCrashRestoreRoom + 1, 'x'));
  EXPECT_EQ(tooLong.signal, -3);
}

// A clock that stands still: nothing here blinks.
class StillTime : public TimeSource {
 public:
  CivilMicros now() override { return 0; }
};

// Row r (from 1) of the pattern the console is filled with: no cell blank,
// no two rows alike.
std::string patternRow(int r) {
  std::string row;
  for (int c = 0; c < Console::kColumns; ++c) row += static_cast<char>('a' + (r * 7 + c) % 26);
  return row;
}

// What is left of terminal output without its escapes and control
// characters: the text it writes, in order.
std::string textOf(const std::string& out) {
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b == 0x1b && i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && (out[i] < 0x40 || out[i] > 0x7e)) ++i;
    } else if (b == 0x1b) {
      ++i;
      // ESC ( B and the like take one more byte.
      if (i < out.size() && (out[i] == '(' || out[i] == ')')) ++i;
    } else if (b >= 0x20 && b < 0x7f) {
      text += out[i];
    }
  }
  return text;
}

// All the child writes to the pty, read until it has closed its end.
std::string drain(int master) {
  std::string out;
  char buf[4096];
  for (;;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      out.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed its end
    }
  }
  return out;
}

// The Linux console has no alternate screen: what the shell left on it after
// a suspension stays there, so resuming paints every cell again, also though
// the console has not changed meanwhile.
TEST(TerminalScreenOnAPty, WithoutAnAlternateScreenResumingRepaintsEveryCell) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios raw{};
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &raw), 0);
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
  const std::string mark = "\x01\x01";  // between the steps, no escape holds it

  pid_t pid = fork();
  if (pid == 0) {
    close(master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "linux", 1);
    Console console;
    for (int r = 1; r <= Console::kRows; ++r) console.print(r, 1, 7, 0, patternRow(r));
    StillTime still;
    ProgramClock clock(still);
    TerminalScreen screen(console, clock);
    try {
      screen.start();
    } catch (...) {
      _exit(3);
    }
    if (screen.hasAlternateScreen()) _exit(4);
    screen.present();
    screen.suspend();
    TerminalScreen::writeRaw(mark);
    screen.resume();
    screen.present();
    TerminalScreen::writeRaw(mark);
    screen.finish();
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  close(slave);
  std::string out = drain(master);
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no terminfo entry for linux";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  std::size_t first = out.find(mark);
  ASSERT_NE(first, std::string::npos);
  std::size_t second = out.find(mark, first + mark.size());
  ASSERT_NE(second, std::string::npos);
  std::string resumed = textOf(out.substr(first + mark.size(), second - first - mark.size()));
  std::string whole;
  for (int r = 1; r <= Console::kRows; ++r) whole += patternRow(r);
  EXPECT_EQ(resumed, whole);
}

// Stopped from outside, the calendar may find its terminal put back to
// cooked by whoever had it meanwhile (a shell's job control does so): once
// continued, keys come one by one again and are not echoed.
TEST(TerminalScreenOnAPty, ContinuedAfterAStopTheKeysAreRawAgain) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);

  pid_t pid = fork();
  if (pid == 0) {
    close(master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "xterm", 1);
    termios cooked{};
    if (tcgetattr(STDIN_FILENO, &cooked) != 0) _exit(2);
    Console console;
    StillTime still;
    ProgramClock clock(still);
    TerminalScreen screen(console, clock);
    try {
      screen.start();
    } catch (...) {
      _exit(3);
    }
    screen.present();
    auto raw = [] {
      termios now{};
      return tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & (ICANON | ECHO)) == 0 &&
             now.c_cc[VMIN] == 1;
    };
    if (!raw()) _exit(4);
    tcsetattr(STDIN_FILENO, TCSANOW, &cooked);  // someone else's doing
    screen.continued();
    bool rawAgain = raw();
    screen.finish();
    _exit(rawAgain ? 0 : 5);
  }
  ASSERT_GT(pid, 0);
  close(slave);
  drain(master);
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no terminfo entry for xterm";
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "4: not raw at the start; 5: cooked after the continue";
}

// Drawn softly, a blinking cell shows in the first half of each of the
// clock's seconds and is dark in the second, so that today's date blinks in
// step with the running clock's second: at 10:00:00.2 shown, at .7 dark, at
// 10:00:01.2 shown again.
TEST(TerminalScreenOnAPty, ASoftBlinkShowsInTheFirstHalfOfEachSecond) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
  const std::string mark = "\x01\x01";

  pid_t pid = fork();
  if (pid == 0) {
    close(master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "xterm", 1);
    Console console;
    console.print(5, 10, 16 + 14, 1, "TODAY");  // yellow on blue, blinking
    ManualTimeSource source(*parseStartMoment("1993-01-15 10:00:00", 0));
    source.advance(0.2);
    ProgramClock clock(source);
    TerminalScreen screen(console, clock);
    screen.configure({.softBlink = true});
    try {
      screen.start();
    } catch (...) {
      _exit(3);
    }
    for (int look = 0; look < 3; ++look) {
      screen.present();
      TerminalScreen::writeRaw(mark);
      source.advance(0.5);
    }
    screen.finish();
    _exit(0);
  }
  ASSERT_GT(pid, 0);
  close(slave);
  std::string out = drain(master);
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no terminfo entry for xterm";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  // The foreground each look draws the word in (the ANSI colour, 3 yellow,
  // 4 blue as its background, -1 for not drawn): the dark phase draws it in
  // its background colour. The colours carry over from one look to the next.
  std::vector<int> looks(1, -1);
  int fg = -1;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, mark.size(), mark) == 0) {
      looks.push_back(-1);
      i += mark.size() - 1;
    } else if (out.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = i + 2;  // to the final byte of the sequence
      while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7e)) ++end;
      if (end == out.size()) break;
      if (out[end] == 'm') {
        std::string codes = out.substr(i + 2, end - i - 2);
        std::stringstream list(codes);
        for (std::string code; std::getline(list, code, ';');) {
          int n = code.empty() ? 0 : std::atoi(code.c_str());
          if (n == 0) fg = -1;
          if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) fg = n % 10;
        }
      }
      i = end;
    } else if (out.compare(i, 5, "TODAY") == 0) {
      looks.back() = fg;
    }
  }
  ASSERT_GE(looks.size(), 3u);
  EXPECT_EQ(looks[0], 3) << "at 10:00:00.2 the word shows, yellow";
  EXPECT_EQ(looks[1], 4) << "at 10:00:00.7 it is dark, blue on blue";
  EXPECT_EQ(looks[2], 3) << "at 10:00:01.2 it shows again";
}

}  // namespace
}  // namespace qx
