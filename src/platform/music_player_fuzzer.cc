// libFuzzer target for the music player: any macro strings, played one after
// another on the headless platform's speaker (the settings carry over from
// one string to the next, as in the calendar), must play without a fault,
// queue only notes of a pitch the octaves give and lengths a whole note
// allows, and wait no longer than the sound it has queued. Built and run by
// scripts/fuzz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/headless_platform.h"

namespace {

// A whole note lasts 2 s and dots add at most as much again; octave 0 starts
// at 66 Hz and octave 6 ends below 8 kHz.
constexpr double kLongest = 4.0;
constexpr double kLowest = 60, kHighest = 8'500;

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qx::HeadlessPlatform hp;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  // The strings are separated by NUL bytes.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = std::min(all.find('\0', start), all.size());
    std::size_t firstEvent = hp.speaker.events().size();
    double queuedBefore = hp.speaker.queuedSeconds();
    double before = hp.time.elapsed();
    hp.music.play(all.substr(start, end - start));

    double queued = queuedBefore;
    for (std::size_t i = firstEvent; i < hp.speaker.events().size(); ++i) {
      const qx::SoundEvent& e = hp.speaker.events()[i];
      check(e.kind != qx::SoundEvent::Kind::tone);
      check(std::isfinite(e.length()) && e.length() > 0 && e.length() <= kLongest);
      if (e.kind == qx::SoundEvent::Kind::note) check(e.hz >= kLowest && e.hz <= kHighest);
      queued += e.length();
    }
    // A foreground string waits for what is queued, a background one not at all.
    check(hp.time.elapsed() - before <= queued + 1e-6);
    if (!hp.music.foreground()) check(hp.time.elapsed() == before);
    start = end + 1;
  }
  return 0;
}
