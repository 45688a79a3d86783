// The crash handler: a program that dies of a fault still gives the terminal
// back, its escapes written and its modes restored, and then dies of that
// very signal, as the shell should see it.
#include "platform/os/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/os/log_file.h"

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

[[noreturn]] void exitSaying(const char* why) {
  std::fputs(why, stderr);
  std::_Exit(1);
}

// In the child of a death test: a terminal whose reader has stopped, full,
// its open file blocking as a terminal's ordinarily is, and a program that
// crashes on it; then the terminal reads again.
[[noreturn]] void crashWhileTheTerminalTakesNothing() {
  PseudoTerminal pty;
  if (pty.slave < 0) exitSaying("no pty");
  termios modes{};
  tcgetattr(pty.slave, &modes);
  cfmakeraw(&modes);
  tcsetattr(pty.slave, TCSANOW, &modes);
  int blocking = fcntl(pty.slave, F_GETFL);
  fcntl(pty.slave, F_SETFL, blocking | O_NONBLOCK);
  while (write(pty.slave, "f", 1) == 1) {
  }
  fcntl(pty.slave, F_SETFL, blocking);
  const std::string restore = "\x1b[?1049l\x1b[?25h\x1b[?1l\x1b>";
  pid_t crashing = fork();
  if (crashing == 0) {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    dup2(pty.slave, STDIN_FILENO);
    dup2(pty.slave, STDOUT_FILENO);
    terminal_signals::install();
    terminal_signals::setCrashRestore(restore, modes);
    raise(SIGSEGV);
    std::_Exit(0);
  }
  int status = 0;
  for (int waited = 0; waitpid(crashing, &status, WNOHANG) == 0; ++waited) {
    if (waited == 1000) {
      kill(crashing, SIGKILL);
      exitSaying("still writing 10 s after the crash");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGSEGV) exitSaying("not dead of its fault");
  if (fcntl(pty.slave, F_GETFL) != blocking) exitSaying("the terminal's flags are not as found");
  fcntl(pty.master, F_SETFL, O_NONBLOCK);
  std::string got;
  char piece[4096];
  for (ssize_t n; (n = read(pty.master, piece, sizeof piece)) > 0;) {
    got.append(piece, static_cast<std::size_t>(n));
  }
  if (!got.ends_with(restore)) exitSaying("the terminal reads no restore at the end");
  std::_Exit(0);
}

// A crash while the terminal takes nothing (a stalled ssh session, a frozen
// emulator) does not hold the dying program in its restore: after about a
// second what the terminal had not taken is dropped, so that the restore is
// what it reads last once it reads again, and the program dies of its fault.
TEST(CrashHandler, ACrashWhileTheTerminalTakesNothingStillDiesAndLeavesTheRestoreLast) {
  EXPECT_EXIT(crashWhileTheTerminalTakesNothing(), testing::ExitedWithCode(0), "");
}

// In the child of a death test, so that the handlers stay out of the test
// program; its exit status says which check failed.
[[noreturn]] void wakeAndBreakAPipe() {
  terminal_signals::install();
  pollfd before{terminal_signals::wakeFd(), POLLIN, 0};
  if (poll(&before, 1, 0) != 0) std::_Exit(10);  // nothing yet
  SignalEvents none = terminal_signals::take();
  if (none.terminate || none.resize || none.suspend || none.continued) std::_Exit(15);
  // Each event on its own, taken once: a window change, a stop request, a
  // continue after a stop from outside.
  const struct {
    int sig;
    bool SignalEvents::*flag;
  } events[] = {{SIGWINCH, &SignalEvents::resize},
                {SIGTSTP, &SignalEvents::suspend},
                {SIGCONT, &SignalEvents::continued}};
  for (const auto& event : events) {
    kill(getpid(), event.sig);
    pollfd woken{terminal_signals::wakeFd(), POLLIN, 0};
    if (poll(&woken, 1, 0) != 1) std::_Exit(16);
    SignalEvents e = terminal_signals::take();
    if (!(e.*event.flag) || e.terminate) std::_Exit(17);
    SignalEvents again = terminal_signals::take();
    if (again.*event.flag) std::_Exit(18);
  }
  kill(getpid(), SIGTERM);
  pollfd after{terminal_signals::wakeFd(), POLLIN, 0};
  if (poll(&after, 1, 0) != 1) std::_Exit(11);
  SignalEvents e = terminal_signals::take();
  if (e.terminate != SIGTERM || !terminal_signals::terminationRequested()) std::_Exit(12);
  int fds[2];
  if (pipe(fds) != 0) std::_Exit(13);
  close(fds[0]);
  LogFile log(fds[1]);
  log.write("a line nobody reads\n");
  std::_Exit(log.dropped() == 1 ? 0 : 14);
}

// A window change, a stop request and a continue each wake the wait and are
// reported once; a termination signal that comes while the program waits
// wakes the wait at once, through the descriptor it watches, instead of at
// its next timeout;
// and a log whose reader has gone fails its write instead of killing the
// program by SIGPIPE with the terminal left raw.
TEST(TerminalSignals, ATerminationSignalWakesTheWaitAndABrokenPipeIsOnlyAFailedWrite) {
  EXPECT_EXIT(wakeAndBreakAPipe(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qx
