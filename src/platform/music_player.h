// Plays music macro strings on the speaker's queue.
//
// Accepted: blanks (ignored); MF (foreground: play returns once its notes
// have sounded) and MB (background); O n, octave 0 to 6; L n, default length
// 1/n of a whole note, n from 1 to 64; the notes C D E F G A B with an
// optional own length n directly after the letter and any number of dots
// (each adds half of the previous addition); P n, a rest of 1/n. Tempo 120
// quarter notes a minute, normal articulation (7/8 sounding, 1/8 silent).
// Settings persist from one string to the next. Anything else is skipped.
#pragma once

#include <string_view>

#include "platform/speaker.h"

namespace qx {

class MusicPlayer {
 public:
  explicit MusicPlayer(Speaker& speaker) : speaker_(speaker) {}

  void play(std::string_view macro);

 private:
  Speaker& speaker_;
  int octave_ = 4;
  int defaultLength_ = 4;
  bool foreground_ = true;
};

}  // namespace qx
