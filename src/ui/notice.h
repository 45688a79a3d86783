// The notices that stand on the screen for a few seconds and go again: a
// message, or the new state of a switch the user has just flipped. Both hold
// the program for their time (the wait is the keyboard's, so the F10 trap and
// scripted keys see it as any wait), then blank where they stood and leave
// the colours the field's, as every drawing step does.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "ui/colors.h"
#include "ui/draw.h"
#include "ui/sounds.h"

namespace qx {

struct TimedNotice {
  int row = 0;
  int column = 0;
  std::initializer_list<Piece> text;
  double seconds = 0;
  // Queued as the notice appears, before its text is written.
  std::initializer_list<Tone> tones = {};
  // How far the blanks reach past the text when it goes, on its left and on
  // its right: some notices take a neighbouring cell or three with them.
  int blankBefore = 0;
  int blankAfter = 0;
};

void showTimedNotice(Console& console, Keyboard& keyboard, Speaker& speaker,
                     const TimedNotice& notice);

// "<label> ON " or "<label> OFF " with a click. The blanks cover the label,
// the wider state " OFF " and blankAfter cells more, whichever state it was.
struct ToggleNotice {
  int row = 0;
  int column = 0;
  std::string_view label;
  bool on = false;
  Style stateStyle = kField;
  double seconds = 0;
  int blankAfter = 0;
};

void showToggleState(Console& console, Keyboard& keyboard, Speaker& speaker,
                     const ToggleNotice& toggle);

}  // namespace qx
