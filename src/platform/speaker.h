// The speaker: tones and music notes go to a queue and play one after the
// other while the program goes on. The queue keeps the timing itself, so a
// machine without sound behaves exactly like one with sound. Waiting for the
// queue is the keyboard's business, as every wait is.
#pragma once

namespace qx {

class Speaker {
 public:
  virtual ~Speaker() = default;

  // A tone of hz (37 or more; lower is silence) for the given clock ticks of
  // 1/18.2065 second, queued behind what is already queued.
  virtual void tone(double hz, double ticks) = 0;
  // A music note: sounding, then silent, queued like a tone.
  virtual void note(double hz, double soundSeconds, double silenceSeconds) = 0;
  virtual void rest(double seconds) = 0;
  // How long until everything queued so far has played.
  virtual double queuedSeconds() = 0;
};

}  // namespace qx
