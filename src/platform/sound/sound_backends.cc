#include "platform/sound/sound_backends.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <linux/kd.h>
#include <sys/ioctl.h>

#include <mutex>
#include <vector>

#include "platform/os/terminal_signals.h"
#include "platform/rounding.h"

namespace qx {
namespace {

constexpr double kLowestTone = 37.0;
// The PC speaker's timer divides this clock to make a tone.
constexpr double kTimerHz = 1193180.0;

class NoSound : public SoundBackend {
 public:
  bool silent() const override { return true; }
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
    long divisor = hz >= kLowestTone ? static_cast<long>(roundToInteger(kTimerHz / hz)) : 0;
    ioctl(fd_, KIOCSOUND, divisor);
  }
  void stop() override { ioctl(fd_, KIOCSOUND, 0); }

 private:
  int fd_;
};

// ALSA prints its complaints on stderr, which is the calendar's screen.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// libasound, loaded when the first sound is due rather than at start: most
// runs never sound, and the library with its configuration costs the whole
// run memory and the start time. Only the header is used at build time.
struct AlsaLibrary {
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_wait) wait = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_state) state = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_pcm_close) close = nullptr;

  // Null when the library or one of its functions is missing.
  static const AlsaLibrary* get() {
    static std::once_flag once;
    static AlsaLibrary lib;
    static bool loaded = false;
    std::call_once(once, [] { loaded = lib.load(); });
    return loaded ? &lib : nullptr;
  }

 private:
  bool load() {
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return false;
    bool ok = bind(handle, setErrorHandler, "snd_lib_error_set_handler") &&
              bind(handle, open, "snd_pcm_open") && bind(handle, setParams, "snd_pcm_set_params") &&
              bind(handle, writei, "snd_pcm_writei") && bind(handle, wait, "snd_pcm_wait") &&
              bind(handle, recover, "snd_pcm_recover") && bind(handle, drain, "snd_pcm_drain") &&
              bind(handle, state, "snd_pcm_state") && bind(handle, drop, "snd_pcm_drop") &&
              bind(handle, close, "snd_pcm_close");
    if (!ok) {
      dlclose(handle);
      return false;
    }
    setErrorHandler(quietAlsa);
    return true;
  }
  template <typename F>
  static bool bind(void* handle, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
  }
};

// Square waves from a phase accumulator, so a long tune keeps its pitch.
class AlsaSound : public SoundBackend {
 public:
  static constexpr unsigned kRate = 48000;
  static constexpr unsigned kLatencyMicros = 25000;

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
    auto frames = static_cast<std::size_t>(roundToInteger(seconds * kRate));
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
      snd_pcm_sframes_t n = alsa_->writei(pcm_, buffer_.data() + done, frames - done);
      if (n == -EAGAIN) {
        ++stalls;
        alsa_->wait(pcm_, kStallWaitMillis);
      } else if (n < 0) {
        ++failures;
        if (alsa_->recover(pcm_, static_cast<int>(n), 1) < 0) break;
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

  // A device that cannot be had is not asked for again: the program goes on
  // silently.
  bool open() {
    if (failed_) return false;
    if (!alsa_ && !(alsa_ = AlsaLibrary::get())) {
      failed_ = true;
      return false;
    }
    // Non-blocking, so a busy or absent device never holds the thread.
    if (alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      failed_ = true;
      return false;
    }
    if (alsa_->setParams(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                         kLatencyMicros) < 0) {
      alsa_->close(pcm_);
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
    if (alsa_->drain(pcm_) == -EAGAIN) {
      for (int i = 0; i < kStallWaits && alsa_->state(pcm_) == SND_PCM_STATE_DRAINING; ++i) {
        alsa_->wait(pcm_, kStallWaitMillis / 5);
      }
    }
    alsa_->drop(pcm_);
    alsa_->close(pcm_);
    pcm_ = nullptr;
  }

  const AlsaLibrary* alsa_ = nullptr;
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
  // Whether ALSA has a device is found out when the first sound is due; until
  // then nothing of it is loaded.
  if (ConsoleSpeaker::works(terminalFd)) return std::make_unique<ConsoleSpeaker>(terminalFd);
  return std::make_unique<AlsaSound>();
}

}  // namespace qx
