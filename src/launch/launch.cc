#include "launch/launch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calendar/calendar_years.h"
#include "commands/shell_and_quit.h"
#include "context/app.h"
#include "launch/command_line.h"
#include "launch/environment_options.h"
#include "launch/terminal_platform.h"
#include "launch/test_screen.h"
#include "platform/os/local_time_source.h"
#include "platform/os/log_file.h"
#include "platform/os/terminal_signals.h"
#include "platform/sound/sound_backends.h"
#include "platform/tty/cell_style.h"
#include "platform/tty/steady_blink.h"
#include "program/startup.h"

namespace qx {
namespace {

int fail(int status, const std::string& message, bool pointToHelp = false) {
  std::fprintf(stderr, "qxcal: %s\n", message.c_str());
  if (pointToHelp) std::fprintf(stderr, "%s\n", kHelpHint);
  return status;
}

// A descriptor of 0 to 2 closed when the program started (2>&-) would be the
// next file it opens: a log would get what goes to standard error, the
// program's own and the Ctrl-F10 shell's prompt and errors. Each closed one
// is /dev/null instead, before the program opens anything.
void openClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // open takes the lowest free descriptor: this one, those below it being
    // open by now.
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      [[maybe_unused]] int opened = open("/dev/null", O_RDWR | O_NOCTTY);
    }
  }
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

// Why --clock=system cannot be used, or empty when it can. Under it every
// date the calendar moves to is set on the machine. Started in a year its
// tables do not know, the start-up alone would set the machine's clock into
// 1993 and leave it there, which breaks certificates, builds and logs; a
// --start outside those years would do the same through its offset. So the
// machine is left alone, and only a process with the right gets this far.
std::string systemClockRefusal(CivilMicros machineNow, const std::optional<CivilMicros>& start) {
  const std::pair<const char*, std::optional<CivilMicros>> clocks[] = {
      {"the machine's clock", machineNow}, {"--start", start}};
  for (const auto& [name, moment] : clocks) {
    if (!moment) continue;
    int year = dateOf(*moment).year;
    if (year < 1900 + kFirstCalendarYear || year > 1900 + kLastCalendarYear) {
      return std::string(name) + " is in " + std::to_string(year) +
             ", and the calendar shows only 1992 to 1999: starting would set the machine's "
             "clock to another year. The program's own clock (--clock=program, the "
             "default) shows the same calendar without touching the machine";
    }
  }
  if (!LocalTimeSource::maySetMachineClock()) {
    return "this process may not set the machine's clock (it needs CAP_SYS_TIME, for example "
           "as root)";
  }
  return {};
}

// The logs asked for. A log that cannot be written is refused, as the option
// was asked for; the key log alike, though it comes from the environment: a
// debugging aid that silently logs nothing misleads.
struct Logs {
  std::unique_ptr<LogFile> sound;
  std::unique_ptr<LogFile> keys;
};

std::optional<Logs> openLogs(const Options& opt, std::string& refusal) {
  Logs logs;
  std::string error;
  if (opt.soundLog && !(logs.sound = LogFile::open(*opt.soundLog, error))) {
    refusal = "cannot open the sound log " + *opt.soundLog + ": " + error;
    return std::nullopt;
  }
  if (const char* k = std::getenv("QXCAL_KEY_LOG");
      k && *k && !(logs.keys = LogFile::open(k, error))) {
    refusal = "cannot open the key log " + std::string(k) + " (QXCAL_KEY_LOG): " + error;
    return std::nullopt;
  }
  return logs;
}

ScreenSettings presentationOf(const Options& opt) {
  auto env = [](const char* name) -> const char* { return std::getenv(name); };
  ScreenSettings presentation;
  presentation.softBlink = opt.blink == "soft" || (opt.blink == "auto" && drawsBlinkSteady(env));
  presentation.vgaPalette = opt.palette == "vga";
  // NO_COLOR (no-color.org) asks for no colour when it holds anything; a
  // palette the user chose, on the command line or in QXCAL_OPTIONS, wins.
  const char* noColor = env("NO_COLOR");
  presentation.monochrome =
      opt.palette == "mono" || (!opt.paletteChosen && noColor != nullptr && *noColor != '\0');
  return presentation;
}

void endAsEscDoes(TerminalPlatform& terminal, App& app, bool testScreen) {
  if (testScreen) {
    drawTestScreenEnd(terminal.console);
  } else {
    quitProgram(app);
  }
}

// The calendar, or the platform's test screen, on a terminal already taken.
int runOnTerminal(TerminalPlatform& terminal, const Options& opt) {
  App app(terminal.platform);
  app.preferences.altKeys = opt.altKeys;
  bool testScreen = std::getenv("QXCAL_TEST_SCREEN") != nullptr;
  try {
    return testScreen
               ? runTestScreen(terminal.platform, presentationText(terminal.screen.presentation()))
               : startUp(app, opt.argument);
  } catch (const TerminationRequested&) {
    // The way Esc ends it: the clock back to the home date, the banner.
    endAsEscDoes(terminal, app, testScreen);
    return 0;
  } catch (const QuitRequested&) {
    // Esc behind the size notice, wherever the program was.
    endAsEscDoes(terminal, app, testScreen);
    return 0;
  }
}

}  // namespace

int launch(int argc, char** argv) {
  ParsedOptions parsed = parseOptionsWithEnvironment(
      std::getenv(kOptionsVariable), std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return fail(2, parsed.error, true);
  const Options& opt = parsed.options;
  if (opt.help) return printText(usageText());
  if (opt.version) {
    return printText(std::string("qxcal ") + QXCAL_VERSION +
                     "\nCopyright the qxcal developers; MIT License.\n");
  }
  // After the help and the version, which open nothing: asked for into a
  // closed output they fail, saying so.
  openClosedStandardDescriptors();
  bool inputIsTerminal = isatty(STDIN_FILENO) != 0, outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  if (!inputIsTerminal || !outputIsTerminal) {
    const char* which = !inputIsTerminal && !outputIsTerminal ? "standard input and output are"
                        : !inputIsTerminal                    ? "standard input is"
                                                              : "standard output is";
    return fail(1, std::string(which) +
                       " not a terminal; run the calendar in a terminal, not from or into a pipe "
                       "or a file");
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

  std::string refusal;
  std::optional<Logs> logs = openLogs(opt, refusal);
  if (!logs) return fail(2, refusal);

  std::string soundTrouble;
  std::unique_ptr<SoundBackend> backend = makeSoundBackend(opt.sound, STDIN_FILENO, &soundTrouble);
  if (!backend) {
    return fail(
        2, "--sound=" + opt.sound + ": that sound device cannot be used here: " + soundTrouble);
  }

  terminal_signals::install();
  TerminalPlatform terminal({machine, opt.systemClock, std::move(backend), logs->sound.get(),
                             logs->keys.get(), configDir, STDIN_FILENO, presentationOf(opt)});
  if (startMoment) terminal.clock.startAt(*startMoment);
  try {
    terminal.start();
  } catch (const std::exception& e) {
    return fail(1, e.what());
  }
  int status = runOnTerminal(terminal, opt);
  terminal.finish();
  return status;
}

}  // namespace qx
