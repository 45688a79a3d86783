/*
 * Pins the exact text of the tone, note and rest lines for fixed moments, so a change in format,
 * cutting or rounding fails here.
 */
#include "platform/sound/sound_log.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(SoundLog, LinesCarryTheProgramClocksTimeAndTheSound) {
  CivilMicros at = toCivilMicros({1993, 1, 15}, {9, 5, 7}, 129'999);
  EXPECT_EQ(soundLogTone(at, 125, 2), "09:05:07.12 tone 125 2\n");
  EXPECT_EQ(soundLogTone(at, 261.63, 0.5), "09:05:07.12 tone 261.63 0.5\n");
  // Durations are rounded where the stamp is cut: 437.5 ms gives 438 and 62.5 ms gives 63.
  EXPECT_EQ(soundLogNote(at, 440, 0.4375, 0.0625), "09:05:07.12 note 440 438 63\n");
  EXPECT_EQ(soundLogRest(at, 0.25), "09:05:07.12 rest 250\n");
  // Hundredths are cut, so 23:59:59.999 never shows as the next day.
  EXPECT_EQ(soundLogRest(toCivilMicros({1993, 12, 31}, {23, 59, 59}, 999'999), 1),
            "23:59:59.99 rest 1000\n");
  EXPECT_EQ(soundLogTone(toCivilMicros({1993, 1, 1}, {0, 0, 0}), 175, 4),
            "00:00:00.00 tone 175 4\n");
}

}  // namespace
}  // namespace qx
