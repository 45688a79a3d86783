// libFuzzer target for the command line: any words as the options and the
// calendar's argument, through the option parser, the choice of the settings
// directory and the whole start-up on the headless platform, on a machine
// whose clock stands anywhere from 1980 to 2099, with either clock. Start-up
// must end without a fault at the main cycle's first wait for a key, soon in
// simulated time, with the clock in the years the calendar shows and every
// cell in the colours a cell can have. Built and run by scripts/fuzz.
//
// The input: four bytes that place the machine's clock, then the words,
// separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/calendar_years.h"
#include "launch/command_line.h"
#include "testkit/scenario.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

constexpr std::int64_t kDaysFrom1980To2100 = 43'830;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qx;
  if (size < 4) return 0;
  std::uint32_t place;
  std::memcpy(&place, data, 4);
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 4; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(data[i]);
    }
  }
  if (size > 4) words.push_back(word);

  ParsedOptions parsed = parseOptions(words);
  if (!parsed.error.empty()) return 0;
  const Options& opt = parsed.options;
  auto env = [](const char* name) -> const char* {
    return std::strcmp(name, "HOME") == 0 ? "/home/someone" : nullptr;
  };
  check(!configDirectory(opt, env).empty());
  if (opt.help || opt.version) return 0;

  Scenario s("1980-01-01 00:00:00", opt.argument, opt.systemClock);
  HeadlessPlatform& hp = s.hp;
  std::int64_t day = daysFromCivil({1980, 1, 1}) + place % kDaysFrom1980To2100;
  CivilMicros machine =
      day * kMicrosPerDay + (place / kDaysFrom1980To2100) % 86'400 * kMicrosPerSecond;
  hp.time.set(machine);
  if (opt.start) {
    auto moment = parseStartMoment(*opt.start, hp.time.now());
    if (!moment) return 0;
    hp.clock.startAt(*moment);
  }
  if (s.run()) std::abort();       // only the quit ends the cycle, and no key quits here
  check(hp.time.elapsed() < 600);  // notices and a tune, never an endless wait
  std::string date = hp.clock.date();
  check(date.size() == 10 && date.substr(6, 2) == "19" && isCalendarYear(twoDigitYear(date)));
  for (int r = 1; r <= Console::kRows; ++r) {
    for (int c = 1; c <= Console::kColumns; ++c) {
      const Cell& cell = hp.console.at(r, c);
      check(cell.fg <= 31 && cell.bg <= 7);
    }
  }
  return 0;
}
