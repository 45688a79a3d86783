#include "platform/terminal/sound_backends.h"

#include <alsa/asoundlib.h>
#include <linux/kd.h>
#include <sys/ioctl.h>

#include <cmath>
#include <vector>

#include "platform/terminal/terminal_signals.h"

namespace qx {
namespace {

constexpr double kLowestTone = 37.0;
// The PC speaker's timer divides this clock to make a tone.
constexpr double kTimerHz = 1193180.0;

class NoSound : public SoundBackend {
 public:
  void start(double) override {}
  void stop() override {}
};

// KIOCSOUND on the virtual console; the sound stops only when told, so the
// crash handler knows the descriptor too.
class ConsoleSpeaker : public SoundBackend {
 public:
  explicit ConsoleSpeaker(int fd) : fd_(fd) { terminal_signals::setConsoleSpeakerFd(fd); }
  ~ConsoleSpeaker() override {
    stop();
    terminal_signals::setConsoleSpeakerFd(-1);
  }
  static bool works(int fd) {
    char type = 0;
    return ioctl(fd, KDGKBTYPE, &type) == 0 && ioctl(fd, KIOCSOUND, 0) == 0;
  }
  void start(double hz) override {
    long divisor = hz >= kLowestTone ? std::lround(kTimerHz / hz) : 0;
    ioctl(fd_, KIOCSOUND, divisor);
  }
  void stop() override { ioctl(fd_, KIOCSOUND, 0); }

 private:
  int fd_;
};

// ALSA prints its complaints on stderr, which is the calendar's screen.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Square waves from a phase accumulator, so a long tune keeps its pitch.
class AlsaSound : public SoundBackend {
 public:
  static constexpr unsigned kRate = 48000;
  static constexpr unsigned kLatencyMicros = 25000;

  AlsaSound() { snd_lib_error_set_handler(quietAlsa); }
  ~AlsaSound() override { close(); }

  static bool opens() {
    AlsaSound probe;
    bool ok = probe.open();
    probe.close();
    return ok;
  }

  bool streams() const override { return true; }
  void start(double hz) override {
    step_ = hz >= kLowestTone && hz < kRate / 2.0 ? hz / kRate : 0.0;
  }
  void stop() override { step_ = 0.0; }

  void render(double seconds) override {
    if (!pcm_ && !open()) return;
    auto frames = static_cast<std::size_t>(std::lround(seconds * kRate));
    buffer_.resize(frames);
    for (auto& s : buffer_) {
      s = static_cast<std::int16_t>(step_ == 0.0 ? 0 : (phase_ < 0.5 ? kAmplitude : -kAmplitude));
      phase_ += step_;
      if (phase_ >= 1.0) phase_ -= 1.0;
    }
    std::size_t done = 0;
    int failures = 0;
    // A device that takes nothing for a second has stalled (a sound server
    // that stopped answering); the chunk is dropped rather than holding the
    // tone thread, and with it the program's end, for ever.
    int stalls = 0;
    while (done < frames && failures < 10 && stalls < kStallWaits) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, buffer_.data() + done, frames - done);
      if (n == -EAGAIN) {
        ++stalls;
        snd_pcm_wait(pcm_, kStallWaitMillis);
      } else if (n < 0) {
        ++failures;
        if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) break;
      } else {
        stalls = 0;
        done += static_cast<std::size_t>(n);
      }
    }
  }

  void idle() override { close(); }

 private:
  static constexpr std::int16_t kAmplitude = 6000;
  static constexpr int kStallWaits = 10;
  static constexpr int kStallWaitMillis = 100;

  bool open() {
    if (failed_) return false;
    // Non-blocking, so a busy or absent device never holds the thread.
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      failed_ = true;
      return false;
    }
    if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                           kLatencyMicros) < 0) {
      snd_pcm_close(pcm_);
      pcm_ = nullptr;
      failed_ = true;
      return false;
    }
    return true;
  }

  void close() {
    if (!pcm_) return;
    // Let the last few milliseconds in the device play out, but wait for them
    // only a bounded time: a blocking drain on a stalled device never returns.
    if (snd_pcm_drain(pcm_) == -EAGAIN) {
      for (int i = 0; i < kStallWaits && snd_pcm_state(pcm_) == SND_PCM_STATE_DRAINING; ++i) {
        snd_pcm_wait(pcm_, kStallWaitMillis / 5);
      }
    }
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

  snd_pcm_t* pcm_ = nullptr;
  bool failed_ = false;
  double phase_ = 0.0;
  double step_ = 0.0;
  std::vector<std::int16_t> buffer_;
};

}  // namespace

std::unique_ptr<SoundBackend> makeSoundBackend(std::string_view mode, int terminalFd) {
  if (mode == "none") return std::make_unique<NoSound>();
  if (mode == "pcspkr") {
    if (!ConsoleSpeaker::works(terminalFd)) return nullptr;
    return std::make_unique<ConsoleSpeaker>(terminalFd);
  }
  if (mode == "alsa") {
    if (!AlsaSound::opens()) return nullptr;
    return std::make_unique<AlsaSound>();
  }
  if (ConsoleSpeaker::works(terminalFd)) return std::make_unique<ConsoleSpeaker>(terminalFd);
  if (AlsaSound::opens()) return std::make_unique<AlsaSound>();
  return std::make_unique<NoSound>();
}

}  // namespace qx
