// qxcal: the QX-Morlan Calendar at a Linux terminal. Puts the real platform
// together (terminal screen and keyboard, the machine's clock, sound, the
// settings directory, the shell), runs the calendar, and leaves the terminal
// as it found it, with the quit banner on the normal screen, however the
// program ends.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar_years.h"
#include "commands/shell_and_quit.h"
#include "context/app.h"
#include "platform/terminal/cell_style.h"
#include "platform/terminal/command_line.h"
#include "platform/terminal/environment_options.h"
#include "platform/terminal/local_time_source.h"
#include "platform/terminal/log_file.h"
#include "platform/terminal/sound_backends.h"
#include "platform/terminal/steady_blink.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/test_screen.h"
#include "program/startup.h"

namespace {

int fail(int status, const std::string& message, bool pointToHelp = false) {
  std::fprintf(stderr, "qxcal: %s\n", message.c_str());
  if (pointToHelp) std::fprintf(stderr, "%s\n", qx::kHelpHint);
  return status;
}

// Why --clock=system cannot be used, or empty when it can. Under it every
// date the calendar moves to is set on the machine. Started in a year its
// tables do not know, the start-up alone would set the machine's clock into
// 1993 and leave it there, which breaks certificates, builds and logs; a
// --start outside those years would do the same through its offset. So the
// machine is left alone, and only a process with the right gets this far.
std::string systemClockRefusal(qx::CivilMicros machineNow,
                               const std::optional<qx::CivilMicros>& start) {
  const std::pair<const char*, std::optional<qx::CivilMicros>> clocks[] = {
      {"the machine's clock", machineNow}, {"--start", start}};
  for (const auto& [name, moment] : clocks) {
    if (!moment) continue;
    int year = qx::dateOf(*moment).year;
    if (year < 1900 + qx::kFirstCalendarYear || year > 1900 + qx::kLastCalendarYear) {
      return std::string(name) + " is in " + std::to_string(year) +
             ", and the calendar shows only 1992 to 1999: starting would set the machine's "
             "clock to another year. The program's own clock (--clock=program, the "
             "default) shows the same calendar without touching the machine";
    }
  }
  if (!qx::LocalTimeSource::maySetMachineClock()) {
    return "this process may not set the machine's clock (it needs CAP_SYS_TIME, for example "
           "as root)";
  }
  return {};
}

// A full disk or a closed pipe on standard output is an error, as in the GNU
// tools: what was asked for did not arrive.
int printText(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    return fail(1, std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qx;
  ParsedOptions parsed = parseOptionsWithEnvironment(
      std::getenv(kOptionsVariable), std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return fail(2, parsed.error, true);
  const Options& opt = parsed.options;
  if (opt.help) return printText(usageText());
  if (opt.version) {
    return printText(std::string("qxcal ") + QXCAL_VERSION +
                     "\nCopyright the qxcal developers; MIT License.\n");
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    return fail(1, "the calendar runs on a terminal; standard input and output are not one");
  }
  // Only the character type is needed (is the terminal UTF-8?); the other
  // categories would cost their files and leave numbers in the sound log to
  // the user's locale.
  std::setlocale(LC_CTYPE, "");

  LocalTimeSource machine;
  std::optional<CivilMicros> startMoment;
  if (opt.start) {
    startMoment = parseStartMoment(*opt.start, machine.now());
    if (!startMoment) {
      return fail(
          2, "--start wants \"YYYY-MM-DD HH:MM:SS\" or \"YYYY-MM-DD\", not \"" + *opt.start + "\"",
          true);
    }
  }
  if (opt.systemClock) {
    std::string refusal = systemClockRefusal(machine.now(), startMoment);
    if (!refusal.empty()) return fail(2, "--clock=system: " + refusal + "; nothing was changed");
  }

  std::string configDir = configDirectory(opt, [](const char* n) { return std::getenv(n); });
  if (configDir.empty()) return fail(1, "no settings directory: give --config-dir or set HOME");

  // A log that cannot be written is refused, as the option was asked for;
  // the key log alike, though it comes from the environment: a debugging
  // aid that silently logs nothing misleads.
  std::string error;
  std::unique_ptr<LogFile> soundLog;
  if (opt.soundLog && !(soundLog = LogFile::open(*opt.soundLog, error))) {
    return fail(2, "cannot open the sound log " + *opt.soundLog + ": " + error);
  }
  std::unique_ptr<LogFile> keyLog;
  if (const char* k = std::getenv("QXCAL_KEY_LOG");
      k && *k && !(keyLog = LogFile::open(k, error))) {
    return fail(2, "cannot open the key log " + std::string(k) + " (QXCAL_KEY_LOG): " + error);
  }

  std::unique_ptr<SoundBackend> backend = makeSoundBackend(opt.sound, STDIN_FILENO);
  if (!backend) return fail(2, "--sound=" + opt.sound + ": that sound device cannot be used here");

  auto env = [](const char* name) -> const char* { return std::getenv(name); };
  ScreenSettings presentation;
  presentation.softBlink = opt.blink == "soft" || (opt.blink == "auto" && drawsBlinkSteady(env));
  presentation.vgaPalette = opt.palette == "vga";

  terminal_signals::install();
  TerminalPlatform terminal({machine, opt.systemClock, std::move(backend), soundLog.get(),
                             keyLog.get(), configDir, STDIN_FILENO, presentation});
  if (startMoment) terminal.clock.startAt(*startMoment);
  try {
    terminal.start();
  } catch (const std::exception& e) {
    return fail(1, e.what());
  }

  App app(terminal.platform);
  app.preferences.altKeys = opt.altKeys;
  bool testScreen = std::getenv("QXCAL_TEST_SCREEN") != nullptr;
  int status = 0;
  try {
    status = testScreen ? runTestScreen(terminal.platform,
                                        presentationText(terminal.screen.presentation()))
                        : startUp(app, opt.argument);
  } catch (const TerminationRequested&) {
    // The way Esc ends it: the clock back to the home date, the banner.
    if (testScreen) {
      drawTestScreenEnd(terminal.console);
    } else {
      quitProgram(app);
    }
    status = 0;
  }
  terminal.finish();
  return status;
}
