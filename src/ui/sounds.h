// The short sounds the whole calendar shares. Each only queues its tones; the
// program goes on while they play.
#pragma once

#include "platform/speaker.h"

namespace qx {

// One tone of a short sound: its pitch and its length in clock ticks.
struct Tone {
  double hz;
  double ticks;
};
inline constexpr Tone kClickTone{125, 2};

// 125 Hz for 2 ticks: a click, and the refusal of a key no command claims.
void keyClick(Speaker& speaker);
// 175 Hz for 4 ticks, then 125 Hz for 2: a key the field does not accept.
void rejectBeep(Speaker& speaker);
// 175 Hz 4 ticks, 125 Hz 2 ticks, 175 Hz 4 ticks.
void alarmChime(Speaker& speaker);
// 150 Hz for 4 ticks, then 125 Hz for 2.
void invalidDateTone(Speaker& speaker);

}  // namespace qx
