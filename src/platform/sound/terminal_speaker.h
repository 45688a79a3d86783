// The speaker of the real program: a tone queue played by a thread of its
// own (none when there is no sound at all). The queue's schedule (when each sound
// starts and ends) is computed as sounds are queued, whatever the backend, so
// queuedSeconds() and foreground music last just as long on a machine
// without sound. The thread sleeps while the queue is empty and lets go of
// the device after a second of silence, so an idle calendar costs nothing
// here.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/os/log_file.h"
#include "platform/program_clock.h"
#include "platform/sound/sound_backends.h"
#include "platform/speaker.h"
#include "platform/tone_schedule.h"

namespace qx {

class TerminalSpeaker : public Speaker {
 public:
  // The log, when given, gets a line per sound (see sound_log.h).
  TerminalSpeaker(std::unique_ptr<SoundBackend> backend, ProgramClock& clock, LogFile* log);
  ~TerminalSpeaker() override;

  void tone(double hz, double ticks) override;
  void note(double hz, double soundSeconds, double silenceSeconds) override;
  void rest(double seconds) override;
  double queuedSeconds() override;

  // While muted (a shell runs, the program is stopped) the queue keeps its
  // timing but nothing sounds.
  void setMuted(bool muted);

 private:
  struct Segment {
    double hz;
    double start;  // steady seconds
    double end;
  };
  void queue(double hz, double seconds);
  void log(const std::string& line);
  void run();

  std::unique_ptr<SoundBackend> backend_;
  ProgramClock& clock_;
  LogFile* log_;
  ToneSchedule schedule_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Segment> segments_;
  bool muted_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qx
