/*
 * Puts up a message, holds the program in the keyboard's wait, then blanks the cells; the switch
 * notice only composes its text and passes it through the same routine.
 */
#include "ui/notice.h"

namespace qx {

void showTimedNotice(Console& console, Keyboard& keyboard, Speaker& speaker,
                     const TimedNotice& notice) {
  for (const Tone& t : notice.tones) speaker.tone(t.hz, t.ticks);
  Span shown = put(console, notice.row, notice.column, notice.text);
  keyboard.wait(notice.seconds);
  erase(console, shown.widened(notice.blankBefore, notice.blankAfter));
  use(console, kField);
}

void showToggleState(Console& console, Keyboard& keyboard, Speaker& speaker,
                     const ToggleNotice& toggle) {
  constexpr std::string_view kOn = " ON ", kOff = " OFF ";
  std::string_view state = toggle.on ? kOn : kOff;
  // The blanks must end at the same cell for either state: with a 10-character label, ON fills 14
  // cells of 15 and adds one blank, OFF adds none.
  int widest = static_cast<int>(toggle.label.size() + kOff.size());
  int shown = static_cast<int>(toggle.label.size() + state.size());
  showTimedNotice(console, keyboard, speaker,
                  {.row = toggle.row,
                   .column = toggle.column,
                   .text = {{toggle.label, kNotice}, {state, toggle.stateStyle}},
                   .seconds = toggle.seconds,
                   .tones = {kClickTone},
                   .blankAfter = widest - shown + toggle.blankAfter});
}

}  // namespace qx
