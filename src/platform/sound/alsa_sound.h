// Tones through ALSA: a square wave streamed in samples to a PCM device. The
// device is reached through PcmDevice, the few calls of ALSA's PCM API the
// back-end makes, so that tests can stand in for a device that takes samples
// in short writes, runs dry or never answers.
//
// A device may block where ALSA promises it will not (a file plugin opening
// a FIFO nobody reads, a sound server that stopped answering), so opening it
// runs on a thread of its own and is waited for a bounded time: a device
// that does not answer by then counts as unusable, and the thread is left to
// finish alone. Writing runs on the tone thread, which the speaker leaves
// behind at exit when it does not return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound_backends.h"

namespace qx {

class PcmDevice {
 public:
  virtual ~PcmDevice() = default;
  // Opens the device for 16-bit mono samples at AlsaSound::kRate, in
  // non-blocking mode; false with ALSA's reason when it cannot.
  virtual bool open(std::string& why) = 0;
  // snd_pcm_writei: frames taken (perhaps fewer than given) or -errno;
  // -EAGAIN when the device has no room now.
  virtual long write(const std::int16_t* samples, std::size_t frames) = 0;
  // snd_pcm_wait: until the device has room, at most `millis`.
  virtual void wait(int millis) = 0;
  // snd_pcm_recover after a failed write (-EPIPE is an underrun); negative
  // when the device cannot go on.
  virtual int recover(int error) = 0;
  // Lets what the device holds play out for a bounded time, then closes it.
  virtual void close() = 0;
};

// ALSA's "default" device, through libasound loaded on first use.
std::shared_ptr<PcmDevice> alsaDefaultDevice();

class AlsaSound : public SoundBackend {
 public:
  static constexpr unsigned kRate = 48000;
  // How long a device has to answer its opening.
  static constexpr double kAnswerSeconds = 2.0;

  explicit AlsaSound(std::shared_ptr<PcmDevice> device, double answerSeconds = kAnswerSeconds);
  ~AlsaSound() override;
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  // Opens and closes the device once, as --sound=alsa does before the
  // calendar starts; false with the reason when it cannot be used.
  static bool usable(const std::shared_ptr<PcmDevice>& device, double answerSeconds,
                     std::string& why);

  bool streams() const override { return true; }
  void start(double hz) override;
  void stop() override { step_ = 0.0; }
  void render(double seconds) override;
  void idle() override;

 private:
  static constexpr std::int16_t kAmplitude = 6000;
  // A device that takes nothing for this many waits in a row has stalled.
  static constexpr int kStallWaits = 10;
  static constexpr int kStallWaitMillis = 100;

  bool open();

  std::shared_ptr<PcmDevice> device_;
  double answerSeconds_;
  bool open_ = false;
  // A device that could not be had is not asked for again: the program goes
  // on silently.
  bool failed_ = false;
  // Square waves from a phase accumulator, so a long tune keeps its pitch.
  double phase_ = 0.0;
  double step_ = 0.0;
  std::vector<std::int16_t> buffer_;
};

}  // namespace qx
