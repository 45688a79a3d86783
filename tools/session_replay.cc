// Whole headless sessions for QXCAL_TRACE, a workload that stays the same
// while the tests are rewritten: each file named on the command line is read
// as one session in the session fuzzer's input format (the seed corpus in
// tests/fuzz/session/), and --generated=N adds N sessions made from a fixed
// pseudo-random sequence. Each session's trace lines are labelled
// "replay.NAME" (the file's base name, or "generated-NNN").
//   QXCAL_TRACE=/tmp/a.trace qxcal_session_replay [--generated=N] FILE...
// The byte format is decoded here, not by the fuzzer, and only through the
// headless platform's calls an older build has too, so that this one source,
// with the session keys it picks from (program/session_keys.h) copied beside
// it, builds at an older commit and a newer one alike and two traces of it
// can be compared with scripts/trace_compare. It checks nothing itself; the
// fuzzer does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "context/app.h"
// The settings file's reading and writing were under commands/ before they
// moved beside the state they keep; the replay builds at both.
#if __has_include("context/settings_file.h")
#include "context/settings_file.h"
#else
#include "commands/settings_file.h"
#endif
#include "platform/civil_time.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/run_trace.h"
// Since the key table, a session also picks from the keys it gives.
#if __has_include("program/key_commands.h")
#include "program/key_commands.h"
#endif
#include "program/session_keys.h"
#include "program/startup.h"

namespace qx {
namespace {

std::string currentLabel;
std::string labelOfRun() { return currentLabel; }

CivilMicros jumpTarget(std::uint8_t choice) {
  static const char* const kMoments[] = {
      "1993-06-15 23:59:58", "1999-12-31 23:59:57", "1992-02-28 23:59:59", "1996-02-29 12:00:00",
      "1993-12-24 10:00:00", "2000-01-01 00:00:01", "1991-12-31 23:59:59", "1999-07-04 09:59:59"};
  return *parseStartMoment(kMoments[choice % 8], 0);
}

const std::vector<std::string>& keysToType() {
#if __has_include("program/key_commands.h")
  static const std::vector<std::string> keys = sessionKeys(keyCommands());
#else
  struct NoRow {
    Key key, altLetter;
  };
  static const std::vector<std::string> keys = sessionKeys(std::vector<NoRow>{});
#endif
  return keys;
}

void replay(const std::string& bytes) {
  std::size_t pos = 0;
  auto next = [&]() -> std::uint8_t {
    return pos < bytes.size() ? static_cast<std::uint8_t>(bytes[pos++]) : 0;
  };
  static const char* const kStarts[] = {"1993-11-11 09:00:00", "1999-12-31 23:59:40",
                                        "1993-12-20 09:00:00", "1992-02-29 23:59:50",
                                        "2026-12-22 08:00:00", "1995-06-15 09:59:55"};
  static const char* const kArguments[] = {"",         "*",        "A:10:00",  "12-25-93",
                                           "02-30-95", "A:00:00*", "13-01-99", "x"};
  std::uint8_t start = next();
  std::uint8_t argument = next();
  HeadlessPlatform hp(kStarts[start % 6]);
  App app(hp.platform);

  std::uint8_t fileChoice = next();
  if (fileChoice % 3 != 0) {
    hp.files.putFile(kSettingsFileName,
                     fileChoice % 3 == 1
                         ? encodeSettingsRecord("Old Heading")
                         : std::string(fileChoice % 50, static_cast<char>(fileChoice)),
                     0444);
  }
  double at = 0;
  for (int n = 0; n < 400 && pos < bytes.size(); ++n) {
    std::uint8_t op = next();
    std::uint8_t arg = next();
    const std::string& key = keysToType()[arg % keysToType().size()];
    if (op < 170) {
      hp.keyboard.keys(key);
    } else if (op < 200) {
      at += 1 + arg % 150;
      hp.keyboard.keysAt(at, key);
    } else if (op < 215) {
      hp.keyboard.keysDuringWait(key);
    } else if (op < 225) {
      hp.keyboard.checkpoint([&hp, arg] { hp.time.set(jumpTarget(arg)); });
    } else if (op < 230) {
      hp.files.faults.spaceLeft = arg % 64;
    } else if (op < 235) {
      hp.files.faults.shortWrite = true;
    } else if (op < 240) {
      hp.files.faults.renameRefused = true;
    } else if (op < 245) {
      hp.shell.startFails = true;
    } else {
      hp.keyboard.keys(std::string(1 + arg % 8, static_cast<char>('a' + arg % 26)));
    }
  }
  hp.keyboard.setIdleAllowance(300);
  try {
    startUp(app, kArguments[argument % 8]);
  } catch (const ScenarioEnded&) {
    // The script ran out: the session is over.
  }
}

// A session of the same format from a fixed sequence, so every build makes
// the same ones: mostly keys, with the other events as often as the format's
// ranges give them.
std::string generated(std::uint32_t& state, int events) {
  auto step = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<char>(state >> 24);
  };
  std::string bytes;
  for (int i = 0; i < 3 + 2 * events; ++i) bytes += step();
  return bytes;
}

}  // namespace
}  // namespace qx

int main(int argc, char** argv) {
  using namespace qx;
  RunTrace::setLabelSource(labelOfRun);
  int count = 0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--generated=")) {
      count = std::atoi(argv[i] + 12);
    } else if (arg.starts_with("-")) {
      std::fprintf(stderr, "usage: qxcal_session_replay [--generated=N] FILE...\n");
      return 2;
    } else {
      files.emplace_back(arg);
    }
  }
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "qxcal_session_replay: cannot read %s\n", path.c_str());
      return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    currentLabel = "replay." + path.substr(path.find_last_of('/') + 1);
    replay(bytes.str());
  }
  std::uint32_t state = 17;
  for (int n = 0; n < count; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "replay.generated-%03d", n);
    currentLabel = name;
    replay(generated(state, 40));
  }
  return 0;
}
