// The speaker of the real program: a tone queue played by a thread of its
// own (none when there is no sound at all). The queue's schedule (when each sound
// starts and ends) is computed as sounds are queued, whatever the backend, so
// queuedSeconds() and foreground music last just as long on a machine
// without sound. The thread sleeps while the queue is empty and lets go of
// the device after a second of silence, so an idle calendar costs nothing
// here.
//
// The thread may be held by its device (see alsa_sound.h), so the program's
// end waits for it only a bounded time and then leaves it behind; what it
// uses is shared with it and outlives the speaker.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/os/log_file.h"
#include "platform/program_clock.h"
#include "platform/sound/sound_backends.h"
#include "platform/speaker.h"

namespace qx {

// The steady time the tone thread keeps its schedule by, and its one way to
// wait. The real one is the steady clock; a test gives one it moves by hand.
class ToneClock {
 public:
  virtual ~ToneClock() = default;
  virtual double now() = 0;  // seconds
  // With `lock` held: waits on `wake` until done() holds or now() reaches
  // `until` (infinity: no limit).
  virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                         double until, const std::function<bool()>& done) = 0;
};

ToneClock& steadyToneClock();

class TerminalSpeaker : public Speaker {
 public:
  // How long the program's end waits for the tone thread.
  static constexpr double kExitGraceSeconds = 0.5;

  // The log, when given, gets a line per sound (see sound_log.h). The tone
  // clock must outlive the thread, even one left behind.
  TerminalSpeaker(std::unique_ptr<SoundBackend> backend, ProgramClock& clock, LogFile* log,
                  ToneClock& toneClock = steadyToneClock(),
                  double exitGraceSeconds = kExitGraceSeconds);
  ~TerminalSpeaker() override;
  TerminalSpeaker(const TerminalSpeaker&) = delete;
  TerminalSpeaker& operator=(const TerminalSpeaker&) = delete;

  void tone(double hz, double ticks) override;
  void note(double hz, double soundSeconds, double silenceSeconds) override;
  void rest(double seconds) override;
  double queuedSeconds() override;

  // While muted (a shell runs, the program is stopped) the queue keeps its
  // timing but nothing sounds.
  void setMuted(bool muted);

 private:
  struct Queue;  // what the tone thread uses
  void queue(double hz, double seconds);
  void log(const std::string& line);

  ProgramClock& clock_;
  LogFile* log_;
  double exitGraceSeconds_;
  std::shared_ptr<Queue> queue_;
  std::thread thread_;
};

}  // namespace qx
