#include "platform/tty/event_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tty/fake_loop_devices_test_support.h"

namespace qx {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
// The loop on fake devices, with the keys it hands on named.
struct Rig {
  Rig() {
    loop.onKey = [this](Key k) { keys.push_back(keyName(k)); };
    loop.beforeStop = [this] { calls.push_back("beforeStop"); };
    loop.afterStop = [this] { calls.push_back("afterStop"); };
  }

  // Runs until `wanted` keys in all have come or `seconds` have passed.
  bool runFor(double seconds, std::size_t wanted = 1) {
    return loop.run([this, wanted] { return keys.size() >= wanted; },
                    input.now + microseconds(static_cast<long long>(seconds * 1e6)));
  }

  Calls calls;
  FakeScreen screen{calls};
  FakeInput input{calls};
  EventLoop loop{screen, input, [this] { return input.now; }};
  std::vector<std::string> keys;
};

// The sleeps the loop asks for: up to the caller's deadline, rounded up to
// the millisecond so a wait never ends just short of it, and cut short for a
// soft blink's next phase unless the deadline comes within 20 ms after it.
TEST(EventLoop, SleepsUntilTheDeadlineOrTheNextChangeOfThePicture) {
  const struct {
    const char* what;
    double seconds;  // the caller's deadline; negative: none, a key comes at 2 s
    double nextChange;
    std::vector<int> waits;
  } cases[] = {
      {"an idle wait", 1.0, -1, {1000}},
      {"rounded up", 0.2505, -1, {251}},
      {"a blink phase before the deadline", 0.7, 0.3, {300, 300, 100}},
      {"a deadline just after the phase serves both", 0.51, 0.5, {510}},
      {"20 ms after the phase still serves both", 0.52, 0.5, {520}},
      {"a deadline further on waits for the phase first", 0.521, 0.5, {500, 21}},
      {"no deadline: till the phase", -1, 0.75, {750, 750, 750}},
      {"no deadline and no blink: till a key", -1, -1, {-1}},
  };
  for (const auto& c : cases) {
    Rig r;
    r.screen.nextChange = c.nextChange;
    if (c.seconds < 0) {
      r.input.due.push_back({milliseconds(2000), "k", {}});
      EXPECT_TRUE(r.loop.run([&] { return !r.keys.empty(); }, std::nullopt)) << c.what;
    } else {
      EXPECT_FALSE(r.runFor(c.seconds)) << c.what;
    }
    EXPECT_EQ(r.input.waits, c.waits) << c.what;
    // The screen is shown before every sleep, and only then.
    EXPECT_EQ(r.calls, Calls(c.waits.size(), "present")) << c.what;
  }
}

// A lone ESC is the Esc key once the delay has passed with nothing after it:
// not a microsecond sooner, and a sleep ends for it.
TEST(EventLoop, ALoneEscIsEscExactlyWhenTheDelayHasPassed) {
  Rig r;
  r.input.typed = "\x1b";
  EXPECT_FALSE(r.runFor(0));  // read, and waiting for the rest of a sequence
  r.input.now = r.input.start + kEscDelay - microseconds(1);
  EXPECT_FALSE(r.runFor(0));
  EXPECT_TRUE(r.keys.empty());
  r.input.now = r.input.start + kEscDelay;
  EXPECT_TRUE(r.runFor(0));
  EXPECT_EQ(r.keys, std::vector<std::string>{"Esc"});

  // Asked for a key with time to spare, the loop sleeps just the delay.
  Rig spare;
  spare.input.typed = "\x1b";
  EXPECT_TRUE(spare.runFor(5.0));
  EXPECT_EQ(spare.keys, std::vector<std::string>{"Esc"});
  EXPECT_EQ(spare.input.waits, (std::vector<int>{5000, 40}));
  EXPECT_EQ(spare.input.elapsed(), kEscDelay);
}

TEST(EventLoop, TheRestOfASequenceWithinTheDelayMakesOneKey) {
  const struct {
    milliseconds after;
    std::vector<std::string> keys;
  } cases[] = {
      {milliseconds(39), {"Up"}},
      {milliseconds(41), {"Esc", "[", "A"}},
  };
  for (const auto& c : cases) {
    Rig r;
    r.input.typed = "\x1b";
    r.input.due.push_back({c.after, "[A", {}});
    r.runFor(1.0, c.keys.size());
    EXPECT_EQ(r.keys, c.keys) << c.after.count() << " ms";
  }
}

TEST(EventLoop, AWindowChangeIsPassedToTheScreenBeforeItIsShown) {
  Rig r;
  r.input.due.push_back({milliseconds(300), "", {.resize = true}});
  EXPECT_FALSE(r.runFor(1.0));
  EXPECT_EQ(r.calls, (Calls{"present", "resized", "present"}));
  EXPECT_EQ(r.input.elapsed(), milliseconds(1000));
}

// The terminal's modes are taken again after a stop or a continue, and only
// then: an ordinary wake-up (a key's, the clock's) only shows the picture.
TEST(EventLoop, ModesAreTakenAgainOnlyAfterAStopOrAContinue) {
  Rig r;
  r.input.due.push_back({milliseconds(100), "a", {}});
  r.input.due.push_back({milliseconds(200), "", {}});
  EXPECT_TRUE(r.runFor(1.0));
  EXPECT_FALSE(r.runFor(0.5, 2));
  EXPECT_EQ(r.calls, Calls(3, "present"));

  // Ctrl-Z from outside: the screen steps aside around the stop itself.
  r.calls.clear();
  r.input.signals = {.suspend = true};
  EXPECT_FALSE(r.runFor(0.1, 2));
  EXPECT_EQ(r.calls, (Calls{"beforeStop", "suspend", "stopped", "resume", "afterStop", "present"}));
  // A continue after someone else's stop (SIGSTOP, then SIGCONT).
  r.calls.clear();
  r.input.signals = {.continued = true};
  EXPECT_FALSE(r.runFor(0.1, 2));
  EXPECT_EQ(r.calls, (Calls{"continued", "present"}));
}

TEST(EventLoop, ATerminationSignalEndsTheNextRoundOnceAndTheProgramReadsOn) {
  Rig r;
  r.input.signals = {.terminate = 15};
  try {
    r.runFor(10.0);
    ADD_FAILURE() << "no termination";
  } catch (const TerminationRequested& t) {
    EXPECT_EQ(t.signal, 15);
  }
  EXPECT_TRUE(r.input.waits.empty());  // it ends before any sleep
  // The program ends the way Esc does, and its keys still come.
  r.input.typed = "q";
  EXPECT_TRUE(r.runFor(1.0));
  EXPECT_EQ(r.keys, std::vector<std::string>{"q"});
  EXPECT_FALSE(r.loop.ended());  // the terminal is still there
}

TEST(EventLoop, AClosedTerminalEndsTheProgramAndIsWatchedNoMore) {
  Rig r;
  r.input.typed = "x";
  EXPECT_TRUE(r.runFor(0));
  r.input.closed = true;
  EXPECT_THROW(r.runFor(1.0, 2), TerminationRequested);
  EXPECT_TRUE(r.loop.ended());
  // Only the signals are slept on now, until the deadline.
  r.input.waits.clear();
  EXPECT_FALSE(r.runFor(0.25, 2));
  EXPECT_EQ(r.input.waits, std::vector<int>{250});
  EXPECT_EQ(r.keys, std::vector<std::string>{"x"});
}

TEST(EventLoop, DrainReadsWhatWasTypedWithoutSleeping) {
  Rig r;
  r.input.typed = "abc\x1b[21~d";
  r.loop.drain();
  EXPECT_EQ(r.keys, (std::vector<std::string>{"a", "b", "c", "F10", "d"}));
  EXPECT_EQ(r.input.now, r.input.start);
  EXPECT_TRUE(r.calls.empty());  // nor is the screen shown
}

}  // namespace
}  // namespace qx
