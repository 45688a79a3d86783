// The crash handler: a program that dies of a fault still gives the terminal
// back, its escapes written and its modes restored, and then dies of that
// very signal, as the shell should see it.
#include "platform/os/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace qx {
namespace {

// A pseudo-terminal whose far end stands in for the user's terminal.
struct PseudoTerminal {
  PseudoTerminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
      slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    }
  }
  ~PseudoTerminal() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  int master = -1;
  int slave = -1;
};

// In the child of a death test: the terminal on standard input, the escapes
// to standard error, where the test reads them, then the fault.
[[noreturn]] void crashWith(int sig, int terminal, const termios& modes) {
  rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  dup2(terminal, STDIN_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  terminal_signals::install();
  terminal_signals::setCrashRestore("<terminal restored>", modes);
  raise(sig);
  std::_Exit(0);
}

TEST(CrashHandler, AFaultRestoresTheTerminalAndEndsByTheSameSignal) {
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    SCOPED_TRACE(strsignal(sig));
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    termios cooked;
    ASSERT_EQ(tcgetattr(pty.slave, &cooked), 0);
    termios raw = cooked;
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &raw), 0);

    EXPECT_EXIT(crashWith(sig, pty.slave, cooked), testing::KilledBySignal(sig),
                "<terminal restored>");

    termios after;
    ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), cooked.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_EQ(after.c_oflag & OPOST, cooked.c_oflag & OPOST);
  }
}

}  // namespace
}  // namespace qx
