#include "platform/tty/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/headless/headless_platform.h"
#include "platform/os/terminal_signals.h"
#include "platform/tty/terminal_input.h"
#include "platform/tty/terminal_screen.h"

namespace qx {
namespace {

// The keyboard reads a pipe instead of a terminal. Every test writes its
// bytes before it asks, and asks without waiting, so no real time passes.
struct Pipe {
  Pipe() {
    if (pipe(fds) != 0) fds[0] = fds[1] = -1;
  }
  ~Pipe() {
    for (int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
  int fds[2];
};

class TerminalKeyboardTest : public testing::Test {
 protected:
  void type(std::string_view bytes) {
    ASSERT_EQ(write(pipe_.fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void hangUp() {
    close(pipe_.fds[1]);
    pipe_.fds[1] = -1;
  }

  Pipe pipe_;
  Console console;
  ManualTimeSource time{0};
  ProgramClock clock{time};
  TerminalScreen screen{console, clock};  // never started: presenting does nothing
  TerminalInput input{pipe_.fds[0]};
  EventLoop loop{screen, input};
  TerminalKeyboard keyboard{loop};
};

TEST_F(TerminalKeyboardTest, F10FiresTheArmedTrapInsteadOfBeingQueued) {
  type("\x1b[21~a");
  keyboard.armF10Trap(false);
  EXPECT_FALSE(keyboard.wait(0.0));
  EXPECT_TRUE(keyboard.f10TrapFired());
  EXPECT_EQ(keyName(keyboard.poll()), "a");
  EXPECT_TRUE(keyboard.poll().isNone());
  // Fired stays fired: a later wait ends at once until the trap is re-armed.
  EXPECT_FALSE(keyboard.wait(5.0));
  keyboard.disarmF10Trap();
  type("\x1b[21~");
  EXPECT_EQ(keyName(keyboard.poll()), "F10");
}

TEST_F(TerminalKeyboardTest, KeysQueueThroughAWaitAndReadCharDropsTheScanCode) {
  type("x\x1bOP");
  EXPECT_TRUE(keyboard.wait(0.0));  // no trap armed: an ordinary wait
  EXPECT_EQ(keyboard.readChar(), 'x');
  EXPECT_EQ(keyboard.readChar(), 0);  // F1
  type("abc");
  keyboard.discardPending();
  EXPECT_TRUE(keyboard.poll().isNone());
}

TEST_F(TerminalKeyboardTest, AClosedTerminalEndsTheProgramOnceThenReadsAsEsc) {
  type("q");
  hangUp();
  EXPECT_EQ(keyName(keyboard.poll()), "q");  // what came before the end is read
  EXPECT_THROW(keyboard.poll(), TerminationRequested);
  // Whatever still asks for a key is led to the normal end, at once.
  EXPECT_EQ(keyboard.readChar(), 27);
  EXPECT_EQ(keyName(keyboard.poll(60.0)), "Esc");
}

}  // namespace
}  // namespace qx
