#include "platform/os/terminal_signals.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace qx::terminal_signals {
namespace {

int pipeFds[2] = {-1, -1};
// Taken with an exchange: a signal between reading a flag and clearing it
// would otherwise be lost, its byte in the pipe already drained.
std::atomic<int> terminateSignal{0};
// Stays set: the program is on its way out from the first one.
std::atomic<bool> terminating{false};
std::atomic<bool> resizeFlag{false};
std::atomic<bool> suspendFlag{false};
std::atomic<bool> continueFlag{false};
// Lock-free atomics are the ones a signal handler may use.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

char crashText[kCrashRestoreRoom];
std::size_t crashLength = 0;
termios crashModes;
volatile sig_atomic_t haveCrashModes = 0;
volatile sig_atomic_t crashInputFlags = -1;
volatile sig_atomic_t crashOutputFlags = -1;
volatile sig_atomic_t speakerFd = -1;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void wake() {
  int saved = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = write(pipeFds[1], &b, 1);
  errno = saved;
}

void onEvent(int sig) {
  switch (sig) {
    case SIGWINCH:
      resizeFlag = true;
      break;
    case SIGTSTP:
      suspendFlag = true;
      break;
    case SIGCONT:
      continueFlag = true;
      break;
    default: {
      int none = 0;
      terminateSignal.compare_exchange_strong(none, sig);
      terminating = true;
      break;
    }
  }
  wake();
}

void onCrash(int sig) {
  if (speakerFd >= 0) ioctl(speakerFd, KIOCSOUND, 0);
  // All of it also on a terminal left non-blocking, but never a wait without
  // end in a dying process: a terminal that takes nothing for a second gets
  // no more.
  for (std::size_t done = 0; done < crashLength;) {
    ssize_t n = write(STDOUT_FILENO, crashText + done, crashLength - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) break;
    } else {
      break;
    }
  }
  if (haveCrashModes) tcsetattr(STDIN_FILENO, TCSANOW, &crashModes);
  if (crashOutputFlags >= 0) fcntl(STDOUT_FILENO, F_SETFL, crashOutputFlags);
  if (crashInputFlags >= 0) fcntl(STDIN_FILENO, F_SETFL, crashInputFlags);
  signal(sig, SIG_DFL);
  raise(sig);
}

void handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

}  // namespace

void install() {
  if (pipeFds[0] < 0 && pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) pipeFds[0] = pipeFds[1] = -1;
  for (int sig : kTerminationSignals) handle(sig, onEvent, SA_RESTART);
  for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) handle(sig, onEvent, SA_RESTART);
  for (int sig : kCrashSignals) handle(sig, onCrash, SA_NODEFER);
  // A --sound-log or key log whose reader has gone must not end the program
  // with the terminal left raw: the write fails instead. Children get the
  // default back (resetInChild).
  signal(SIGPIPE, SIG_IGN);
}

int wakeFd() { return pipeFds[0]; }

bool terminationRequested() { return terminating; }

SignalEvents take() {
  char buf[64];
  while (pipeFds[0] >= 0 && read(pipeFds[0], buf, sizeof buf) > 0) {
  }
  SignalEvents e;
  e.terminate = terminateSignal.exchange(0);
  e.resize = resizeFlag.exchange(false);
  e.suspend = suspendFlag.exchange(false);
  e.continued = continueFlag.exchange(false);
  return e;
}

bool setCrashRestore(const std::string& escapes, const termios& modes) {
  if (escapes.size() > sizeof crashText) return false;
  crashLength = escapes.size();
  std::memcpy(crashText, escapes.data(), crashLength);
  crashModes = modes;
  haveCrashModes = 1;
  return true;
}

void setCrashFileFlags(int inputFlags, int outputFlags) {
  crashInputFlags = inputFlags;
  crashOutputFlags = outputFlags;
}

void setConsoleSpeakerFd(int fd) { speakerFd = fd; }

void ignoreKeyboardSignals(bool ignore) {
  for (int sig : {SIGINT, SIGQUIT, SIGTSTP}) {
    handle(sig, ignore ? SIG_IGN : onEvent, SA_RESTART);
  }
}

void resetInChild() {
  for (int sig : kTerminationSignals) signal(sig, SIG_DFL);
  for (int sig : {SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE, SIGTTOU, SIGTTIN}) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

void stopSelf() {
  signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  handle(SIGTSTP, onEvent, SA_RESTART);
}

}  // namespace qx::terminal_signals
