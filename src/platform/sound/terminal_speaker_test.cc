#include "platform/sound/terminal_speaker.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless/headless_platform.h"

namespace qx {
namespace {

std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  return out;
}

// Without a sound device the queue still keeps the timing, and the log has a
// line for each sound with the program clock's time.
TEST(TerminalSpeaker, ASilentMachineKeepsTheQueuesTimingAndLogsEverySound) {
  ManualTimeSource time(*parseStartMoment("1993-01-15 10:00:00", 0));
  ProgramClock clock(time);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    LogFile log(dup(fileno(file)));
    TerminalSpeaker speaker(makeSoundBackend("none", -1), clock, &log);
    EXPECT_EQ(speaker.queuedSeconds(), 0.0);
    speaker.tone(175, 4);
    speaker.tone(125, 2);
    time.advance(1.5);  // the log's clock, not the queue's
    speaker.note(440, 0.4375, 0.0625);
    speaker.rest(0.25);
    // 6 ticks and 0.75 s queued; only microseconds have passed since.
    EXPECT_NEAR(speaker.queuedSeconds(), 6 / kTicksPerSecond + 0.75, 0.05);
  }
  EXPECT_EQ(contents(file),
            "10:00:00.00 tone 175 4\n"
            "10:00:00.00 tone 125 2\n"
            "10:00:01.50 note 440 438 63\n"
            "10:00:01.50 rest 250\n");
  std::fclose(file);
}

}  // namespace
}  // namespace qx
