// When each queued sound starts and when the queue runs dry, computed from the
// moment it is queued. Shared by every speaker, sound or no sound.
#pragma once

namespace qx {

class ToneSchedule {
 public:
  // Queues a sound of the given length at time `now` (any monotonic seconds);
  // returns when it starts.
  double push(double now, double lengthSeconds);
  double remaining(double now) const { return end_ > now ? end_ - now : 0.0; }

 private:
  double end_ = 0.0;
};

}  // namespace qx
