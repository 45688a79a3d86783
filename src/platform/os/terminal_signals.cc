#include "platform/os/terminal_signals.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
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

// The ending's ticks go to the thread that writes to the terminal, as the
// signal that asks for the end may come to any thread, and are blocked there
// except within a write to the terminal: only such a write is ever cut short
// by them, so no other call of the program meets an EINTR it never asked
// for. A write that would wait, with the ticks already running, is cut short
// by the next one.
constexpr int kTickSignal = SIGALRM;
timer_t endingTicker;
pid_t tickerProcess = 0;  // the one that made it: a forked child has no timers
std::atomic<bool> tickerMade{false};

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
      if (!terminating.exchange(true) && tickerMade) {
        constexpr long kTickNs = kEndingTickMs * 1000000L;
        itimerspec ticks{{0, kTickNs}, {0, kTickNs}};
        timer_settime(endingTicker, 0, &ticks, nullptr);
      }
      break;
    }
  }
  wake();
}

// Only there to cut a write short, which it does by being handled at all.
void onTick(int) {}

sigset_t tickSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, kTickSignal);
  return set;
}

void makeEndingTicker() {
  if (tickerProcess == getpid()) return;
  tickerProcess = getpid();
  sigset_t tick = tickSet();
  pthread_sigmask(SIG_BLOCK, &tick, nullptr);
  sigevent toThisThread{};
  toThisThread.sigev_notify = SIGEV_THREAD_ID;
  toThisThread.sigev_signo = kTickSignal;
  toThisThread._sigev_un._tid = gettid();
  tickerMade = timer_create(CLOCK_MONOTONIC, &toThisThread, &endingTicker) == 0;
}

// Whether the terminal took all of the crash text or refused it; false when
// it took nothing for waitMs.
bool writeCrashText(int waitMs) {
  for (std::size_t done = 0; done < crashLength;) {
    ssize_t n = write(STDOUT_FILENO, crashText + done, crashLength - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&p, 1, waitMs) <= 0) return false;
    } else {
      break;
    }
  }
  return true;
}

void onCrash(int sig) {
  if (speakerFd >= 0) ioctl(speakerFd, KIOCSOUND, 0);
  // Never a wait without end in a dying process, also on a blocking
  // terminal: the text goes out non-blocking, and a terminal that takes
  // nothing for a second gets no more. What it still holds unsent is dropped
  // then, so that the restore finds room and is what the terminal shows once
  // it reads again. The file's flags go back as found below.
  int found = fcntl(STDOUT_FILENO, F_GETFL);
  if (found >= 0 && (found & O_NONBLOCK) == 0) {
    fcntl(STDOUT_FILENO, F_SETFL, found | O_NONBLOCK);
  }
  if (!writeCrashText(1000)) {
    tcflush(STDOUT_FILENO, TCOFLUSH);
    writeCrashText(0);
  }
  if (haveCrashModes) tcsetattr(STDIN_FILENO, TCSANOW, &crashModes);
  int flags = crashOutputFlags >= 0 ? static_cast<int>(crashOutputFlags) : found;
  if (flags >= 0) fcntl(STDOUT_FILENO, F_SETFL, flags);
  if (crashInputFlags >= 0) fcntl(STDIN_FILENO, F_SETFL, crashInputFlags);
  signal(sig, SIG_DFL);
  raise(sig);
}

bool handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  return sigaction(sig, &sa, nullptr) == 0;
}

}  // namespace

void install() {
  if (pipeFds[0] < 0 && pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) pipeFds[0] = pipeFds[1] = -1;
  // Before the termination signals' handlers, which start it. Without
  // SA_RESTART: a write a tick comes to ends. Never without its handler: the
  // tick's default is to kill.
  if (handle(kTickSignal, onTick, 0)) makeEndingTicker();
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

ssize_t endableWrite(int fd, const void* bytes, std::size_t size) {
  if (!tickerMade) return write(fd, bytes, size);
  sigset_t tick = tickSet();
  pthread_sigmask(SIG_UNBLOCK, &tick, nullptr);
  ssize_t n = write(fd, bytes, size);
  int saved = errno;
  pthread_sigmask(SIG_BLOCK, &tick, nullptr);
  errno = saved;
  return n;
}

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
  for (int sig : {SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE, SIGTTOU, SIGTTIN, kTickSignal}) {
    signal(sig, SIG_DFL);
  }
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
