/*
 * Serves the event loop and the music from the page: input and time come straight over the bridge,
 * while sounds are only booked by length on a steady clock.
 */
#include "platform/web/web_devices.h"

#include <chrono>

#include "platform/clock.h"
#include "platform/web/page_bridge.h"

namespace qx {
namespace {

// Never goes backwards, so a change of the wall clock cannot stretch or shorten queued tones.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Without watchInput it still waits in the page, but reports false even if input ended the wait.
bool WebInput::wait(bool watchInput, int timeoutMs) {
  // The page's terminal never closes, so the loop always watches it.
  return page::waitForInput(timeoutMs) && watchInput;
}

LoopInput::Read WebInput::read(std::string& bytes) {
  bytes = page::takeInput();
  return bytes.empty() ? Read::nothing : Read::bytes;
}

CivilMicros PageTimeSource::now() { return page::localTime(); }

void SilentSpeaker::tone(double, double ticks) {
  schedule_.push(steadySeconds(), ticks / kTicksPerSecond);
}

void SilentSpeaker::note(double, double soundSeconds, double silenceSeconds) {
  schedule_.push(steadySeconds(), soundSeconds + silenceSeconds);
}

void SilentSpeaker::rest(double seconds) { schedule_.push(steadySeconds(), seconds); }

double SilentSpeaker::queuedSeconds() { return schedule_.remaining(steadySeconds()); }

}  // namespace qx
