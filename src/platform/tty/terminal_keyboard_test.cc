#include "platform/tty/terminal_keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/headless/headless_platform.h"
#include "platform/os/terminal_signals.h"
#include "platform/tty/fake_loop_devices_test_support.h"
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

// The keyboard over the loop on fake devices, where time is the test's own.
struct FakeTerminal {
  Calls calls;
  FakeScreen screen{calls};
  FakeInput input{calls};
  EventLoop loop{screen, input, [this] { return input.now; }};
  TerminalKeyboard keyboard{loop};
};

using std::chrono::milliseconds;

// The screen saver's wait: F10 ends it the moment it comes, and Esc too when
// the trap takes it, once the Esc delay has told it from a sequence.
TEST(TerminalKeyboard, TheArmedTrapEndsAWaitTheMomentItsKeyComes) {
  const struct {
    const char* what;
    bool escapeToo;
    std::string bytes;  // typed 1.2 s into a wait of 5 s
    bool waitRanOut;
    milliseconds after;
    const char* queued;
  } cases[] = {
      {"F10", false, "\x1b[21~", false, milliseconds(1200), "none"},
      {"Esc, taken", true, "\x1b", false, milliseconds(1240), "none"},
      {"Esc, not taken", false, "\x1b", true, milliseconds(5000), "Esc"},
      {"another key", true, "x", true, milliseconds(5000), "x"},
  };
  for (const auto& c : cases) {
    FakeTerminal t;
    t.input.due.push_back({milliseconds(1200), c.bytes, {}});
    t.keyboard.armF10Trap(c.escapeToo);
    EXPECT_EQ(t.keyboard.wait(5.0), c.waitRanOut) << c.what;
    EXPECT_EQ(t.input.elapsed(), c.after) << c.what;
    EXPECT_EQ(t.keyboard.f10TrapFired(), !c.waitRanOut) << c.what;
    EXPECT_EQ(keyName(t.keyboard.poll()), c.queued) << c.what;
  }
}

// While the keys are shut no key reaches the program: each is refused, the
// F10 trap too does not fire, and a poll or a wait takes its full time as if
// nothing had been typed. Esc ends the program from any read; the keys flow
// again once the keys are open.
TEST(TerminalKeyboard, ShutKeysAreRefusedAndEscEndsTheProgram) {
  FakeTerminal t;
  bool shut = true;
  int refused = 0;
  t.keyboard.shutKeysWhile([&] { return shut; }, [&] { ++refused; });
  t.input.due.push_back({milliseconds(100), "ab\x1bOP\x1b[15;5~\r", {}});
  EXPECT_TRUE(t.keyboard.poll(1.0).isNone());
  EXPECT_EQ(t.input.elapsed(), milliseconds(1000));
  EXPECT_EQ(refused, 5);  // a, b, F1, Ctrl-F5, Enter
  t.input.due.push_back({milliseconds(1200), "\x1b[21~", {}});
  t.keyboard.armF10Trap(false);
  EXPECT_TRUE(t.keyboard.wait(1.0)) << "the trap fired";
  EXPECT_FALSE(t.keyboard.f10TrapFired());
  EXPECT_EQ(refused, 6);
  t.keyboard.disarmF10Trap();

  shut = false;
  t.input.due.push_back({milliseconds(2100), "c", {}});
  EXPECT_EQ(keyName(t.keyboard.poll(1.0)), "c");

  shut = true;
  t.input.due.push_back({milliseconds(3200), "\x1b", {}});
  EXPECT_THROW(t.keyboard.readChar(), QuitRequested);
  EXPECT_EQ(refused, 6);
  // Escape sequences are still told from Esc: Alt-X is only refused.
  t.input.due.push_back({milliseconds(4000), "\x1bx", {}});
  EXPECT_TRUE(t.keyboard.poll(1.0).isNone());
  EXPECT_EQ(refused, 7);
}

TEST(TerminalKeyboard, APollWaitsForAKeyAtMostItsTime) {
  FakeTerminal t;
  t.input.due.push_back({milliseconds(300), "k", {}});
  EXPECT_EQ(keyName(t.keyboard.poll(1.0)), "k");
  EXPECT_EQ(t.input.elapsed(), milliseconds(300));
  EXPECT_TRUE(t.keyboard.poll(1.0).isNone());
  EXPECT_EQ(t.input.elapsed(), milliseconds(1300));
  // A wait keeps what is typed meanwhile for the next read.
  t.input.due.push_back({milliseconds(1500), "\x1bOP", {}});
  EXPECT_TRUE(t.keyboard.wait(0.5));
  EXPECT_EQ(t.input.elapsed(), milliseconds(1800));
  EXPECT_EQ(t.keyboard.readChar(), 0);  // F1, without its scan code
}

}  // namespace
}  // namespace qx
