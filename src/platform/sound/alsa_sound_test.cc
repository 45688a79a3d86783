#include "platform/sound/alsa_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sound/sound_backends.h"

namespace qx {
namespace {

// A PCM device that answers each write as a test says: "take at most n
// frames" (n > 0) or an error (-EPIPE, -EAGAIN, ...); with nothing said it
// takes everything. It keeps every frame it took.
class FakePcm : public PcmDevice {
 public:
  std::function<bool(std::string&)> onOpen = [](std::string&) { return true; };
  std::deque<long> answers;
  int recoverResult = 0;

  std::vector<std::int16_t> taken;
  std::vector<int> recovered;
  int waitedMillis = 0;

  bool open(std::string& why) override {
    count(opens_);
    return onOpen(why);
  }
  long write(const std::int16_t* samples, std::size_t frames) override {
    long take = static_cast<long>(frames);
    if (!answers.empty()) {
      long answer = answers.front();
      answers.pop_front();
      if (answer <= 0) return answer;
      take = std::min(answer, take);
    }
    taken.insert(taken.end(), samples, samples + take);
    return take;
  }
  void wait(int millis) override { waitedMillis += millis; }
  int recover(int error) override {
    recovered.push_back(error);
    return recoverResult;
  }
  void close() override { count(closes_); }

  int opens() { return read(opens_); }
  int closes() { return read(closes_); }
  bool waitForCloses(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return closes_ >= n; });
  }

 private:
  // Opening runs on a thread of its own, and a late one after the test has
  // moved on.
  void count(int& n) {
    std::lock_guard lock(mutex_);
    ++n;
    changed_.notify_all();
  }
  int read(const int& n) {
    std::lock_guard lock(mutex_);
    return n;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  int opens_ = 0;
  int closes_ = 0;
};

// A 1000 Hz tone rendered in two pieces, as the tone thread's slices come.
std::vector<std::int16_t> playedOn(const std::shared_ptr<FakePcm>& device) {
  AlsaSound sound(device);
  sound.start(1000);
  sound.render(0.05);
  sound.render(0.05);
  return device->taken;
}

// However the device takes the samples, in short writes, after an underrun or
// once it has room again, it gets each sample once and in order, as a device
// that takes everything at once does.
TEST(AlsaSound, ShortWritesAndUnderrunsLoseAndRepeatNoSample) {
  std::vector<std::int16_t> whole = playedOn(std::make_shared<FakePcm>());
  ASSERT_EQ(whole.size(), 2 * AlsaSound::kRate / 20);
  const struct {
    const char* what;
    std::deque<long> answers;
    std::vector<int> recovered;
    int waitedMillis;
  } cases[] = {
      {"short writes", {1, 7, 100, 1000, 3}, {}, 0},
      {"an underrun", {500, -EPIPE, 300}, {-EPIPE}, 0},
      {"underruns in a row", {-EPIPE, -EPIPE, 10, -EPIPE}, {-EPIPE, -EPIPE, -EPIPE}, 0},
      {"no room a moment", {-EAGAIN, 200, -EAGAIN, -EAGAIN}, {}, 300},
      {"a write of nothing", {0, 50}, {}, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto device = std::make_shared<FakePcm>();
    device->answers = c.answers;
    EXPECT_EQ(playedOn(device), whole);
    EXPECT_EQ(device->recovered, c.recovered);
    EXPECT_EQ(device->waitedMillis, c.waitedMillis);
  }
}

// A device that takes no more, or cannot recover, costs a render a bounded
// time: the samples are dropped and the tone thread goes on.
TEST(AlsaSound, ADeviceThatTakesNoMoreIsLeftWithinASecond) {
  auto stalled = std::make_shared<FakePcm>();
  stalled->answers.assign(1000, -EAGAIN);
  playedOn(stalled);
  EXPECT_TRUE(stalled->taken.empty());
  EXPECT_GT(stalled->waitedMillis, 0);
  EXPECT_LE(stalled->waitedMillis, 2 * 1000) << "each render waits at most a second";

  auto broken = std::make_shared<FakePcm>();
  broken->answers.assign(1000, -EIO);
  broken->recoverResult = -EIO;
  playedOn(broken);
  EXPECT_EQ(broken->recovered, (std::vector<int>{-EIO, -EIO})) << "one try a render";

  // One that says it recovered each time and fails again: a few tries a
  // render, never a tone thread turning for ever.
  auto relapsing = std::make_shared<FakePcm>();
  relapsing->answers.assign(1000, -EPIPE);
  playedOn(relapsing);
  EXPECT_TRUE(relapsing->taken.empty());
  EXPECT_GT(relapsing->recovered.size(), 2u);
  EXPECT_LE(relapsing->recovered.size(), 2u * 10) << "ten tries a render at most";
}

// A device that cannot be opened, or does not answer in time, is unusable:
// --sound=alsa is refused with the reason, and a back-end already in use
// goes silent without asking it again. An opening that answers too late is
// undone by itself.
TEST(AlsaSound, ADeviceThatRefusesOrDoesNotAnswerIsUnusable) {
  auto refusing = std::make_shared<FakePcm>();
  refusing->onOpen = [](std::string& why) {
    why = "Device or resource busy";
    return false;
  };
  std::string why;
  EXPECT_FALSE(AlsaSound::usable(refusing, 5, why));
  EXPECT_EQ(why, "Device or resource busy");
  {
    AlsaSound sound(refusing);
    sound.render(0.01);
    sound.render(0.01);
  }
  EXPECT_EQ(refusing->opens(), 2) << "one for usable(), one for the renders";
  EXPECT_TRUE(refusing->taken.empty());

  std::promise<void> answer;
  std::shared_future<void> answered = answer.get_future().share();
  auto silent = std::make_shared<FakePcm>();
  silent->onOpen = [answered](std::string&) {
    answered.wait();
    return true;
  };
  EXPECT_FALSE(AlsaSound::usable(silent, 0.05, why));
  EXPECT_EQ(why, "did not answer within 0.05 s");
  {
    AlsaSound sound(silent, 0.05);
    sound.render(0.01);
    sound.render(0.01);
  }
  EXPECT_EQ(silent->opens(), 2);
  EXPECT_TRUE(silent->taken.empty());
  answer.set_value();
  EXPECT_TRUE(silent->waitForCloses(2)) << "each late opening closes what it opened";
}

// --sound=alsa refused says why after the device's name, also when the
// library itself cannot be loaded: the test runs once more with every load
// refused (ctest -L faults).
TEST(AlsaWhenRefused, ItsLibraryTheRefusalSaysWhy) {
  std::string why;
  if (makeSoundBackend("alsa", -1, &why)) GTEST_SKIP() << "ALSA's default device works here";
  const std::string device = "ALSA's default device: ";
  EXPECT_EQ(why.rfind(device, 0), 0u) << why;
  EXPECT_GT(why.size(), device.size() + 3) << why;
}

}  // namespace
}  // namespace qx
