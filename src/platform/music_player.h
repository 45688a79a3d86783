// Plays music macro strings on the speaker's queue, the way the December jingle
// is written. Every note and rest goes through Speaker, so it sounds (or is
// silently timed) and is logged like any other tone.
//
// Accepted, letters in either case:
//   blank      ignored
//   MF / MB    foreground (play returns once its notes have sounded) or
//              background (play returns at once, the queue plays on)
//   O n        octave n, 0 to 6
//   L n        default length 1/n of a whole note, n from 1 to 64
//   C D E F G A B [n] [.]...
//              a note of the current octave; n (1 to 64) directly after the
//              letter is its own length; each dot adds half of the previous
//              addition, so one dot gives 3/2 of the length
//   P n [.]... a rest of 1/n, lengthened by dots like a note
// Tempo 120 quarter notes a minute (a whole note lasts 2 seconds), normal
// articulation: a note sounds for 7/8 of its length and is silent for 1/8.
// Octave 0 starts at C = 66 Hz; each octave up doubles the pitch.
//
// Anything else is skipped and play goes on with the next character: other
// letters and their numbers, sharps and flats (the note plays natural), a
// number out of range (O and L keep their setting, a note its default length,
// P rests nothing), a bare number, a stray dot. No input can make play crash
// or wait for more than the notes it queued.
//
// The settings (octave, default length, foreground) persist from one string
// to the next for the life of the player.
#pragma once

#include <string_view>

#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace qx {

class MusicPlayer {
 public:
  // The keyboard holds the foreground wait.
  MusicPlayer(Speaker& speaker, Keyboard& keyboard) : speaker_(speaker), keyboard_(keyboard) {}

  // False when the F10 trap cut the foreground wait short.
  bool play(std::string_view macro);

  int octave() const { return octave_; }
  int defaultLength() const { return defaultLength_; }
  bool foreground() const { return foreground_; }

 private:
  Speaker& speaker_;
  Keyboard& keyboard_;
  int octave_ = 4;
  int defaultLength_ = 4;
  bool foreground_ = true;
};

}  // namespace qx
