/*
 * Queues fixed runs of tones in call order; the click's 125 and 2 also stand in kClickTone, which
 * toggle notices use.
 */
#include "ui/sounds.h"

namespace qx {

void keyClick(Speaker& speaker) { speaker.tone(125, 2); }

void rejectBeep(Speaker& speaker) {
  speaker.tone(175, 4);
  speaker.tone(125, 2);
}

void alarmChime(Speaker& speaker) {
  speaker.tone(175, 4);
  speaker.tone(125, 2);
  speaker.tone(175, 4);
}

void invalidDateTone(Speaker& speaker) {
  speaker.tone(150, 4);
  speaker.tone(125, 2);
}

}  // namespace qx
