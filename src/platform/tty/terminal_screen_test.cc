#include "platform/tty/terminal_screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/os/terminal_signals.h"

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

}  // namespace
}  // namespace qx
