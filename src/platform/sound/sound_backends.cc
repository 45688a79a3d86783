#include "platform/sound/sound_backends.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>

#include "platform/os/terminal_signals.h"
#include "platform/rounding.h"
#include "platform/sound/alsa_sound.h"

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
  // Empty when it works, else why not.
  static std::string trouble(int fd) {
    char type = 0;
    if (ioctl(fd, KDGKBTYPE, &type) != 0) {
      return std::string("the terminal is not a Linux virtual console (") + std::strerror(errno) +
             ")";
    }
    if (ioctl(fd, KIOCSOUND, 0) != 0) {
      return std::string("the console speaker does not answer (") + std::strerror(errno) + ")";
    }
    return {};
  }
  void start(double hz) override {
    long divisor = hz >= kLowestTone ? static_cast<long>(roundToInteger(kTimerHz / hz)) : 0;
    ioctl(fd_, KIOCSOUND, divisor);
  }
  void stop() override { ioctl(fd_, KIOCSOUND, 0); }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<SoundBackend> makeSoundBackend(std::string_view mode, int terminalFd,
                                               std::string* why) {
  std::string trouble;
  auto refuse = [&] {
    if (why) *why = trouble;
    return nullptr;
  };
  if (mode == "none") return std::make_unique<NoSound>();
  if (mode == "pcspkr") {
    if (!(trouble = ConsoleSpeaker::trouble(terminalFd)).empty()) return refuse();
    return std::make_unique<ConsoleSpeaker>(terminalFd);
  }
  if (mode == "alsa") {
    auto device = alsaDefaultDevice();
    if (!AlsaSound::usable(device, AlsaSound::kAnswerSeconds, trouble)) {
      trouble = "ALSA's default device: " + trouble;
      return refuse();
    }
    return std::make_unique<AlsaSound>(device);
  }
  // Whether ALSA has a device is found out when the first sound is due; until
  // then nothing of it is loaded.
  if (ConsoleSpeaker::trouble(terminalFd).empty()) {
    return std::make_unique<ConsoleSpeaker>(terminalFd);
  }
  return std::make_unique<AlsaSound>(alsaDefaultDevice());
}

}  // namespace qx
