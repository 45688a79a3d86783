// The lines of the --sound-log file: one for every sound as it is queued,
// stamped with the program clock's time of day, so tests of the real program
// can tell which tones it asked for and when.
//   HH:MM:SS.cc tone FREQ TICKS
//   HH:MM:SS.cc note FREQ SOUND_MS SILENCE_MS
//   HH:MM:SS.cc rest MS
// The file is a LogFile: a pipe that falls behind loses lines, and a last
// line counts them.
#pragma once

#include <string>

#include "platform/civil_time.h"

namespace qx {

std::string soundLogTone(CivilMicros moment, double hz, double ticks);
std::string soundLogNote(CivilMicros moment, double hz, double soundSeconds, double silenceSeconds);
std::string soundLogRest(CivilMicros moment, double seconds);

}  // namespace qx
