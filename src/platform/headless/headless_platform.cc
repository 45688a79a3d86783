/*
 * Runs the program in simulated time against a script of keys, with fakes for sound and shell that
 * record what was asked of them. Time moves only when the program polls, reads or waits: the
 * keyboard then advances the shared time source, either to the next timed key or to the end of the
 * wait, and types the steps that have fallen due. A run that would go on for ever ends by throwing
 * ScenarioEnded. When tracing is on, the devices also write each call as a line, so two runs can
 * be compared.
 */
#include "platform/headless/headless_platform.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/headless/key_script.h"

namespace qx {
namespace {

// A poll that does not wait still lets one clock tick pass, so a polling loop
// always makes progress in simulated time.
constexpr double kMinimumPollStep = 1.0 / kTicksPerSecond;
// No scenario runs this long; reaching it means the program waits forever.
constexpr double kSimulatedTimeLimit = 30.0 * 86'400;

// The 0 makes a start given as a date alone begin at midnight; text that does not parse throws
// std::invalid_argument.
CivilMicros parseStart(std::string_view start) {
  auto moment = parseStartMoment(start, 0);
  if (!moment) throw std::invalid_argument("bad start moment: " + std::string(start));
  return *moment;
}

// An extended key with code 68 gives "x68", a character with code 65 gives "c65".
std::string keyText(Key k) {
  if (k.isNone()) return "none";
  return (k.isExtended() ? "x" : "c") + std::to_string(k.code);
}

}  // namespace

// Moves the wall clock but not the elapsed time, so a program that sets the date cannot shift the
// times of scripted keys or the idle limit.
bool ManualTimeSource::set(CivilMicros t) {
  now_ = t;
  return true;
}

// Adds the same whole microseconds to both counts: 0.5 seconds is 500000 on each. Zero or negative
// steps are ignored, so elapsed time never runs backwards.
void ManualTimeSource::advance(double seconds) {
  if (seconds <= 0) return;
  auto micros = static_cast<CivilMicros>(std::llround(seconds * kMicrosPerSecond));
  now_ += micros;
  elapsed_ += micros;
  if (elapsed() > kSimulatedTimeLimit) throw ScenarioEnded{};
}

void HeadlessKeyboard::press(Key key) { script_.push_back({Step::When::onRequest, key, 0, {}}); }

void HeadlessKeyboard::keys(std::string_view script) {
  for (Key k : parseKeyScript(script)) press(k);
}

void HeadlessKeyboard::keysAt(double elapsedSeconds, std::string_view script) {
  for (Key k : parseKeyScript(script)) pressAt(elapsedSeconds, k);
}

void HeadlessKeyboard::keysDuringWait(std::string_view script) {
  for (Key k : parseKeyScript(script)) pressDuringWait(k);
}

void HeadlessKeyboard::pressAt(double elapsedSeconds, Key key) {
  script_.push_back({Step::When::atTime, key, elapsedSeconds, {}});
}

void HeadlessKeyboard::pressDuringWait(Key key) {
  script_.push_back({Step::When::duringWait, key, 0, {}});
}

// Queued among the keys, so the check runs once the steps before it are done. It uses up no
// request: the key behind it is still typed in the same call.
void HeadlessKeyboard::checkpoint(std::function<void()> check) {
  script_.push_back({Step::When::onRequest, Key{}, 0, std::move(check)});
}

// Arming forgets an earlier firing, while disarming keeps it, so the program can still ask after
// disarming whether the trap fired.
void HeadlessKeyboard::armF10Trap(bool escapeToo) {
  if (trace) trace->line(escapeToo ? "trap on esc" : "trap on");
  trapArmed_ = true;
  trapFired_ = false;
  trapTakesEsc_ = escapeToo;
}

void HeadlessKeyboard::typeKey(Key key) {
  // A trapped key never reaches the pending keys, and the trap stays armed, so a second F10 is
  // swallowed as well.
  if (trapArmed_ && (key.isExtended(scan::kF10) || (trapTakesEsc_ && key.isCharacter(ch::kEsc)))) {
    trapFired_ = true;
    return;
  }
  pending_.push_back(key);
}

// Takes steps strictly from the front: one that is not yet due holds back all those behind it,
// even if their own time has come. The 1e-9 absorbs floating-point error when time has been
// advanced exactly to a step.
void HeadlessKeyboard::typeDueKeys(bool onRequest, bool inWait) {
  while (!script_.empty()) {
    Step& s = script_.front();
    bool due = (s.when == Step::When::atTime && s.time <= time_.elapsed() + 1e-9) ||
               (s.when == Step::When::duringWait && (inWait || onRequest)) ||
               (s.when == Step::When::onRequest && onRequest);
    if (!due) break;
    // The step is moved out and removed before its check runs, since s refers into the queue and
    // the check may itself add steps.
    Step step = std::move(s);
    script_.pop_front();
    if (step.check) {
      step.check();
      continue;
    }
    typeKey(step.key);
    // The user types one key for each time the program asks.
    if (step.when == Step::When::onRequest) onRequest = false;
  }
  if (script_.empty()) noteScriptEnd();
}

// Only the first call counts; the idle allowance is measured from that moment.
void HeadlessKeyboard::noteScriptEnd() {
  if (scriptEndedAt_ < 0) scriptEndedAt_ = time_.elapsed();
}

void HeadlessKeyboard::endIfIdleTooLong() {
  noteScriptEnd();
  if (time_.elapsed() - scriptEndedAt_ >= idleAllowance_ - 1e-9) throw ScenarioEnded{};
}

Key HeadlessKeyboard::poll(double waitSeconds) {
  Key k = pollUntraced(waitSeconds);
  if (trace) trace->line("poll " + std::to_string(waitSeconds) + " " + keyText(k));
  return k;
}

int HeadlessKeyboard::readChar() {
  int c = readCharUntraced();
  if (trace) trace->line("read " + std::to_string(c));
  return c;
}

bool HeadlessKeyboard::wait(double seconds) {
  if (trace) trace->line("wait " + std::to_string(seconds));
  bool ran = waitUntraced(seconds);
  if (trace) trace->line(ran ? "waited" : "wait broken");
  return ran;
}

void HeadlessKeyboard::discardPending() {
  if (trace) trace->line("discard");
  pending_.clear();
}

void HeadlessKeyboard::disarmF10Trap() {
  if (trace) trace->line("trap off");
  trapArmed_ = false;
}

bool HeadlessKeyboard::f10TrapFired() {
  if (trace) trace->line(trapFired_ ? "trap fired" : "trap quiet");
  return trapFired_;
}

// Asks for a key only when none is pending. With a wait of 1 second and a key timed 0.3 seconds
// ahead, time moves 0.3 and that key is returned. A key timed exactly at the end of the wait is
// left for the next poll, and this one returns no key.
Key HeadlessKeyboard::pollUntraced(double waitSeconds) {
  typeDueKeys(pending_.empty(), false);
  if (pending_.empty()) {
    double target = time_.elapsed() + std::max(waitSeconds, kMinimumPollStep);
    if (!script_.empty() && script_.front().when == Step::When::atTime &&
        script_.front().time < target) {
      advance(script_.front().time - time_.elapsed());
      typeDueKeys(false, false);
    } else {
      if (script_.empty()) endIfIdleTooLong();
      advance(target - time_.elapsed());
    }
  }
  if (pending_.empty()) return Key{};
  Key k = pending_.front();
  pending_.pop_front();
  return k;
}

// Blocks as a real read would, but jumps straight to the next timed step instead of passing time
// in ticks. An extended key reads as 0. With no key pending and no script left, nothing could ever
// arrive, so the scenario ends.
int HeadlessKeyboard::readCharUntraced() {
  for (;;) {
    typeDueKeys(pending_.empty(), false);
    if (!pending_.empty()) {
      Key k = pending_.front();
      pending_.pop_front();
      return k.isExtended() ? 0 : k.code;
    }
    if (script_.empty()) throw ScenarioEnded{};
    if (script_.front().when == Step::When::atTime) {
      advance(script_.front().time - time_.elapsed());
    }
  }
}

// True when the full time passed, false when the trap broke it off. With the trap armed and F10
// timed 2 seconds into a wait of 5, time advances 2 seconds and the rest is not spent. Without the
// trap, keys typed meanwhile just stay pending.
bool HeadlessKeyboard::waitUntraced(double seconds) {
  double end = time_.elapsed() + std::max(0.0, seconds);
  for (;;) {
    // Under the trap the program is listening for F10, so the user's next
    // key comes now, whatever is still pending.
    typeDueKeys(trapArmed_, true);
    if (trapArmed_ && trapFired_) return false;
    if (trapArmed_ && script_.empty()) endIfIdleTooLong();
    if (!script_.empty() && script_.front().when == Step::When::atTime &&
        script_.front().time < end) {
      advance(std::max(0.0, script_.front().time - time_.elapsed()));
      continue;
    }
    advance(end - time_.elapsed());
    // Types a key timed exactly at the end of the wait, which the loop's strict comparison left
    // out; it can still fire the trap.
    typeDueKeys(false, false);
    return !(trapArmed_ && trapFired_);
  }
}

// In seconds: a tone of 9 ticks lasts 9 / 18.2065, about 0.494.
double SoundEvent::length() const {
  switch (kind) {
    case Kind::tone:
      return ticks / kTicksPerSecond;
    case Kind::note:
      return soundSeconds + silenceSeconds;
    case Kind::rest:
      return silenceSeconds;
  }
  return 0;
}

// Fills in both times, so callers pass zeros for them. The start can lie later than the queueing,
// because the schedule places each sound by its length.
void HeadlessSpeaker::record(SoundEvent e) {
  e.queuedAt = time_.elapsed();
  e.startsAt = schedule_.push(e.queuedAt, e.length());
  events_.push_back(e);
  if (trace) {
    char text[128];
    std::snprintf(text, sizeof text, "sound %d %.6f %.6f %.6f %.6f at %.6f",
                  static_cast<int>(e.kind), e.hz, e.ticks, e.soundSeconds, e.silenceSeconds,
                  e.startsAt);
    trace->line(text);
  }
}

void HeadlessSpeaker::tone(double hz, double ticks) {
  record({SoundEvent::Kind::tone, 0, 0, hz, ticks, 0, 0});
}

void HeadlessSpeaker::note(double hz, double soundSeconds, double silenceSeconds) {
  record({SoundEvent::Kind::note, 0, 0, hz, 0, soundSeconds, silenceSeconds});
}

void HeadlessSpeaker::rest(double seconds) {
  record({SoundEvent::Kind::rest, 0, 0, 0, 0, 0, seconds});
}

// The starting index counts events of every kind, not tones alone.
std::vector<std::pair<double, double>> HeadlessSpeaker::tones(std::size_t from) const {
  std::vector<std::pair<double, double>> out;
  for (std::size_t i = from; i < events_.size(); ++i) {
    if (events_[i].kind == SoundEvent::Kind::tone)
      out.emplace_back(events_[i].hz, events_[i].ticks);
  }
  return out;
}

// Follows only the commands that move the current location. From "C:\CAL", "d:" leads to "D:\" and
// "cd \DOS" to "C:\DOS"; naming the current drive or giving a relative path changes nothing. A
// failed start is neither recorded nor acted on.
bool HeadlessShellRunner::run(std::string_view commandLine) {
  if (trace) trace->line("shell " + RunTrace::escaped(commandLine) + (startFails ? " fails" : ""));
  if (startFails) return false;
  ran.emplace_back(commandLine);
  std::string cmd;
  for (char c : commandLine) cmd += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string drive = location.substr(0, 2);
  if (cmd.size() == 2 && std::isalpha(static_cast<unsigned char>(cmd[0])) && cmd[1] == ':') {
    if (cmd != drive) location = cmd + "\\";
  } else if (cmd.rfind("CD", 0) == 0) {
    std::string path(commandLine.substr(2));
    while (!path.empty() && path.front() == ' ') path.erase(0, 1);
    if (!path.empty() && path.front() == '\\') location = drive + path;
  }
  return true;
}

// The atPrompt hook, when set, stands in for the user at the prompt and gets this runner to act
// on.
bool HeadlessShellRunner::runInteractive() {
  if (trace) trace->line(std::string("shell interactive") + (startFails ? " fails" : ""));
  if (startFails) return false;
  ran.emplace_back("<interactive>");
  if (atPrompt) atPrompt(*this);
  return true;
}

// The traced clock calls the real one first, then records its answer, so the trace shows what the
// program saw.
std::string TracedClock::date() {
  std::string d = clock_.date();
  trace_.line("date " + d);
  return d;
}

std::string TracedClock::time() {
  std::string t = clock_.time();
  trace_.line("time " + t);
  return t;
}

bool TracedClock::setDate(std::string_view text) {
  bool ok = clock_.setDate(text);
  trace_.line("set date " + RunTrace::escaped(text) + (ok ? " ok" : " refused"));
  return ok;
}

bool TracedClock::setTime(std::string_view text) {
  bool ok = clock_.setTime(text);
  trace_.line("set time " + RunTrace::escaped(text) + (ok ? " ok" : " refused"));
  return ok;
}

long TracedClock::ticks() {
  long t = clock_.ticks();
  trace_.line("ticks " + std::to_string(t));
  return t;
}

double TracedClock::secondsOfDay() {
  double s = clock_.secondsOfDay();
  char text[48];
  std::snprintf(text, sizeof text, "seconds of day %.6f", s);
  trace_.line(text);
  return s;
}

void TracedClock::keepOwnTime() {
  clock_.keepOwnTime();
  trace_.line("own clock");
}

// The program gets the tracing clock only when tracing is on. The cast gives both branches the
// common type Clock, which the conditional needs to yield a reference.
HeadlessPlatform::HeadlessPlatform(std::string_view start, bool setsMachineClock)
    : time(parseStart(start)),
      trace([this] { return time.elapsed(); }),
      clock(time, setsMachineClock),
      tracedClock(clock, trace),
      keyboard(time),
      speaker(time),
      music(speaker, keyboard),
      platform{console, keyboard, trace.on() ? static_cast<Clock&>(tracedClock) : clock,
               speaker, music,    files,
               shell} {
  if (!trace.on()) return;
  console.setObserver(&trace);
  keyboard.trace = &trace;
  speaker.trace = &trace;
  shell.trace = &trace;
  files.trace = &trace;
}

}  // namespace qx
