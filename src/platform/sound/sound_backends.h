// The devices a tone can sound on: ALSA's "default" device (which also
// reaches PipeWire and PulseAudio), the Linux console's own speaker, or none.
// The speaker's queue thread drives them and keeps the timing; a backend only
// makes the sound. The ALSA library is loaded when the first sound is due, not
// before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qx {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // A backend that never sounds needs no thread to play its queue.
  virtual bool silent() const { return false; }
  // A backend that streams samples plays a tone by render() calls; the
  // others sound from start() until stop() by themselves.
  virtual bool streams() const { return false; }
  // hz below 37 is silence.
  virtual void start(double hz) = 0;
  virtual void stop() = 0;
  // Plays `seconds` more of the tone started last; returns once the device
  // has taken the samples.
  virtual void render(double seconds) { (void)seconds; }
  // Nothing is queued: let go of the device.
  virtual void idle() {}
};

// "none", "alsa", "pcspkr" or "auto": the console speaker on a virtual
// console where it works, else ALSA, which goes silent when no device opens
// at the first sound. Null when the backend named explicitly cannot be used
// here ("alsa" opens its device once to find out, and a device that does not
// answer within a short time counts as unusable); `why` then gets the reason.
std::unique_ptr<SoundBackend> makeSoundBackend(std::string_view mode, int terminalFd,
                                               std::string* why = nullptr);

}  // namespace qx
