// Signals while the calendar owns the terminal. Handlers only note what came
// and write a byte to a self-pipe, which the keyboard's wait watches next to
// the terminal, so every reaction runs in ordinary code: a termination signal
// ends the program the way Esc does, a window change redraws, a stop from
// outside suspends cleanly. Only a crash is handled in the handler itself,
// with async-signal-safe calls: it puts the terminal back and dies of the
// same signal.
//
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <string>

namespace qx {

// Thrown by the terminal keyboard's waits when SIGTERM, SIGHUP, SIGINT or
// SIGQUIT came, or the terminal went away; the launch (launch/launch.cc)
// catches it and ends the program as Esc does.
struct TerminationRequested {
  int signal = 0;  // 0: the terminal closed
};

struct SignalEvents {
  int terminate = 0;  // the signal number, 0 for none
  bool resize = false;
  bool suspend = false;
  bool continued = false;
};

namespace terminal_signals {

void install();
// The read end of the self-pipe: readable when an event is waiting.
int wakeFd();
// The events since the last call; drains the pipe.
SignalEvents take();
// Whether a termination signal has come, taken or not: from then on the
// program is ending, and nothing may hold it on a terminal that reads no
// more.
bool terminationRequested();

// How often, once the program is ending, a write that waits for the terminal
// is cut short.
constexpr int kEndingTickMs = 200;
// A write to the terminal that the program's end can cut short: once a
// termination signal has come, to whichever thread, a write that waits for a
// terminal taking nothing returns within kEndingTickMs, with EINTR when it
// wrote nothing. Until then it is an ordinary write. For the thread that
// called install(), the one that writes to the terminal.
ssize_t endableWrite(int fd, const void* bytes, std::size_t size);

// The most the crash handler can write: its text is kept ready in a fixed
// place, as a handler may not allocate.
constexpr std::size_t kCrashRestoreRoom = 4096;
// What the crash handler writes to the terminal, and the terminal modes it
// restores; set once the screen knows the terminal. False, with nothing set,
// when the text is longer than kCrashRestoreRoom.
bool setCrashRestore(const std::string& escapes, const termios& modes);
// The terminal's file status flags as found (O_NONBLOCK among them), which
// the crash handler puts back too; -1 leaves that one alone.
void setCrashFileFlags(int inputFlags, int outputFlags);
// A console speaker to silence on a crash, -1 for none.
void setConsoleSpeakerFd(int fd);

// While a child uses the terminal the program ignores the keyboard's
// interrupt and quit signals, as system() does, and a stop request.
void ignoreKeyboardSignals(bool ignore);
// In a forked child before exec: default dispositions, nothing blocked.
void resetInChild();

// Stops the process as SIGTSTP would by default; returns when continued.
void stopSelf();

}  // namespace terminal_signals
}  // namespace qx
