#include "platform/sound/alsa_sound.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/rounding.h"

namespace qx {
namespace {

constexpr double kLowestTone = 37.0;

// ALSA prints its complaints on stderr, which is the calendar's screen.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// libasound, loaded when the first sound is due rather than at start: most
// runs never sound, and the library with its configuration costs the whole
// run memory and the start time. Only the header is used at build time.
struct AlsaLibrary {
  decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
  decltype(&snd_strerror) errorText = nullptr;
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_wait) wait = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_state) state = nullptr;
  decltype(&snd_pcm_drop) drop = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
  std::string loadError;

  // Null when the library or one of its functions is missing; `why` then
  // says which.
  static const AlsaLibrary* get(std::string& why) {
    static std::once_flag once;
    // Never destroyed: a tone thread left behind at exit may still use it.
    static auto* lib = new AlsaLibrary;
    static bool loaded = false;
    std::call_once(once, [] { loaded = lib->load(); });
    if (!loaded) why = lib->loadError;
    return loaded ? lib : nullptr;
  }

 private:
  bool load() {
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = dlerror();
      loadError = error ? error : "libasound.so.2 cannot be loaded";
      return false;
    }
    bool ok = bind(handle, setErrorHandler, "snd_lib_error_set_handler") &&
              bind(handle, errorText, "snd_strerror") && bind(handle, open, "snd_pcm_open") &&
              bind(handle, setParams, "snd_pcm_set_params") &&
              bind(handle, writei, "snd_pcm_writei") && bind(handle, wait, "snd_pcm_wait") &&
              bind(handle, recover, "snd_pcm_recover") && bind(handle, drain, "snd_pcm_drain") &&
              bind(handle, state, "snd_pcm_state") && bind(handle, drop, "snd_pcm_drop") &&
              bind(handle, close, "snd_pcm_close");
    if (!ok) {
      loadError = "libasound.so.2 lacks a function the calendar uses";
      dlclose(handle);
      return false;
    }
    setErrorHandler(quietAlsa);
    return true;
  }
  template <typename F>
  bool bind(void* handle, F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    return f != nullptr;
  }
};

class AlsaPcm : public PcmDevice {
 public:
  ~AlsaPcm() override { close(); }

  bool open(std::string& why) override {
    if (!alsa_ && !(alsa_ = AlsaLibrary::get(why))) return false;
    // Non-blocking, so a busy device never holds the thread; a plugin may
    // still block in its own open(2), which is why this runs on a thread
    // of its own.
    if (int error = alsa_->open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        error < 0) {
      pcm_ = nullptr;
      why = alsa_->errorText(error);
      return false;
    }
    if (int error = alsa_->setParams(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                     AlsaSound::kRate, 1, kLatencyMicros);
        error < 0) {
      why = alsa_->errorText(error);
      alsa_->close(pcm_);
      pcm_ = nullptr;
      return false;
    }
    return true;
  }

  long write(const std::int16_t* samples, std::size_t frames) override {
    return alsa_->writei(pcm_, samples, frames);
  }
  void wait(int millis) override { alsa_->wait(pcm_, millis); }
  int recover(int error) override { return alsa_->recover(pcm_, error, 1); }

  void close() override {
    if (!pcm_) return;
    // Let the last few milliseconds in the device play out, but wait for
    // them only a bounded time: a blocking drain on a stalled device never
    // returns.
    if (alsa_->drain(pcm_) == -EAGAIN) {
      for (int i = 0; i < 10 && alsa_->state(pcm_) == SND_PCM_STATE_DRAINING; ++i) {
        alsa_->wait(pcm_, 20);
      }
    }
    alsa_->drop(pcm_);
    alsa_->close(pcm_);
    pcm_ = nullptr;
  }

 private:
  static constexpr unsigned kLatencyMicros = 25000;
  const AlsaLibrary* alsa_ = nullptr;
  snd_pcm_t* pcm_ = nullptr;
};

std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// Runs `call` on a thread of its own and waits at most `limit` seconds for
// its answer. A call that has not answered by then is left to finish alone,
// and `late` runs on its thread with the answer it gives at last, to undo
// what it did.
bool answerWithin(double limit, std::function<bool(std::string&)> call,
                  std::function<void(bool)> late, std::string& why) {
  struct Answer {
    std::mutex mutex;
    std::condition_variable given;
    bool done = false;
    bool abandoned = false;
    bool ok = false;
    std::string why;
  };
  auto answer = std::make_shared<Answer>();
  try {
    std::thread([answer, call = std::move(call), late = std::move(late)] {
      std::string reason;
      bool ok = call(reason);
      std::unique_lock lock(answer->mutex);
      if (answer->abandoned) {
        lock.unlock();
        if (late) late(ok);
        return;
      }
      answer->done = true;
      answer->ok = ok;
      answer->why = std::move(reason);
      answer->given.notify_all();
    }).detach();
  } catch (const std::system_error& e) {
    why = std::string("no thread to open it on: ") + e.what();
    return false;
  }
  std::unique_lock lock(answer->mutex);
  if (!answer->given.wait_for(lock, std::chrono::duration<double>(limit),
                              [&] { return answer->done; })) {
    answer->abandoned = true;
    why = "did not answer within " + secondsText(limit) + " s";
    return false;
  }
  why = answer->why;
  return answer->ok;
}

}  // namespace

std::shared_ptr<PcmDevice> alsaDefaultDevice() { return std::make_shared<AlsaPcm>(); }

AlsaSound::AlsaSound(std::shared_ptr<PcmDevice> device, double answerSeconds)
    : device_(std::move(device)), answerSeconds_(answerSeconds) {}

AlsaSound::~AlsaSound() { idle(); }

bool AlsaSound::usable(const std::shared_ptr<PcmDevice>& device, double answerSeconds,
                       std::string& why) {
  return answerWithin(
      answerSeconds,
      [device](std::string& reason) {
        if (!device->open(reason)) return false;
        device->close();
        return true;
      },
      {}, why);
}

bool AlsaSound::open() {
  if (failed_) return false;
  std::string why;
  open_ = answerWithin(
      answerSeconds_, [device = device_](std::string& reason) { return device->open(reason); },
      [device = device_](bool opened) {
        if (opened) device->close();
      },
      why);
  failed_ = !open_;
  return open_;
}

void AlsaSound::start(double hz) {
  step_ = hz >= kLowestTone && hz < kRate / 2.0 ? hz / kRate : 0.0;
}

void AlsaSound::render(double seconds) {
  if (!open_ && !open()) return;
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
    long n = device_->write(buffer_.data() + done, frames - done);
    if (n == -EAGAIN || n == 0) {
      ++stalls;
      device_->wait(kStallWaitMillis);
    } else if (n < 0) {
      ++failures;
      if (device_->recover(static_cast<int>(n)) < 0) break;
    } else {
      stalls = 0;
      done += static_cast<std::size_t>(n);
    }
  }
}

void AlsaSound::idle() {
  if (!open_) return;
  device_->close();
  open_ = false;
}

}  // namespace qx
