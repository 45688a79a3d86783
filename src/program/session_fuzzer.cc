// Whole sessions of the calendar on the headless platform, from fuzz bytes:
// any sequence of keys, keys typed during a notice or at a given moment,
// clock jumps (across midnight and the end of 1999) and device failures (a
// full disk, a short write, a refused rename, a shell that cannot start),
// through start-up, the main cycle and every command. It checks what must
// hold whatever happens:
//  - the session ends (a wait that never ends runs into libFuzzer's timeout,
//    a busy loop into the simulated-time limit of the headless clock);
//  - every cell's colours stay in range;
//  - the clock is only ever left on a date that exists;
//  - the settings file is the old one, or a complete new 44-byte record.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "context/settings_file.h"
#include "program/key_commands.h"
#include "program/session_keys.h"
#include "testkit/scenario.h"

namespace qx {
namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// The date the clock shows must be a real one, by the standard library's
// calendar rather than ours.
void requireRealDate(const std::string& mmddyyyy) {
  require(mmddyyyy.size() == 10);
  int m = std::stoi(mmddyyyy.substr(0, 2));
  int d = std::stoi(mmddyyyy.substr(3, 2));
  int y = std::stoi(mmddyyyy.substr(6, 4));
  using namespace std::chrono;
  require(
      year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok());
}

// Moments the clock can be thrown to in the middle of a session.
CivilMicros jumpTarget(std::uint8_t choice) {
  static const char* const kMoments[] = {
      "1993-06-15 23:59:58", "1999-12-31 23:59:57", "1992-02-28 23:59:59", "1996-02-29 12:00:00",
      "1993-12-24 10:00:00", "2000-01-01 00:00:01", "1991-12-31 23:59:59", "1999-07-04 09:59:59"};
  return *parseStartMoment(kMoments[choice % 8], 0);
}

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

constexpr std::size_t kMostEvents = 400;
constexpr std::string_view kStamp{"\x00\xD4\xEF\x47", 4};

}  // namespace
}  // namespace qx

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qx;
  Bytes in(data, size);
  static const char* const kStarts[] = {"1993-11-11 09:00:00", "1999-12-31 23:59:40",
                                        "1993-12-20 09:00:00", "1992-02-29 23:59:50",
                                        "2026-12-22 08:00:00", "1995-06-15 09:59:55"};
  static const char* const kArguments[] = {"",         "*",        "A:10:00",  "12-25-93",
                                           "02-30-95", "A:00:00*", "13-01-99", "x"};
  Scenario w(kStarts[in.next() % 6], kArguments[in.next() % 8]);
  w.onClockSet = [&w] { requireRealDate(w.hp.clock.date()); };

  // The settings file as the session finds it.
  std::uint8_t fileChoice = in.next();
  std::string before;
  bool present = fileChoice % 3 != 0;
  if (present) {
    before = fileChoice % 3 == 1 ? encodeSettingsRecord("Old Heading")
                                 : std::string(fileChoice % 50, static_cast<char>(fileChoice));
    w.hp.files.putFile(kSettingsFileName, before, 0444);
  }

  static const std::vector<std::string> kKeys = sessionKeys(keyCommands());
  double at = 0;
  for (std::size_t n = 0; n < kMostEvents && !in.empty(); ++n) {
    std::uint8_t op = in.next();
    std::uint8_t arg = in.next();
    const std::string& key = kKeys[arg % kKeys.size()];
    if (op < 170) {
      w.keys(key);
    } else if (op < 200) {
      at += 1 + arg % 150;
      w.keysAt(at, key);
    } else if (op < 215) {
      w.keysDuringWait(key);
    } else if (op < 225) {
      w.hp.keyboard.checkpoint([&w, arg] { w.hp.time.set(jumpTarget(arg)); });
    } else if (op < 230) {
      w.hp.files.faults.spaceLeft = arg % 64;
    } else if (op < 235) {
      w.hp.files.faults.shortWrite = true;
    } else if (op < 240) {
      w.hp.files.faults.renameRefused = true;
    } else if (op < 245) {
      w.hp.shell.startFails = true;
    } else {
      w.keys(std::string(1 + arg % 8, static_cast<char>('a' + arg % 26)));
    }
  }
  w.beforePoll = [&w] {
    for (int r = 1; r <= Console::kRows; ++r) {
      for (int c = 1; c <= Console::kColumns; ++c) {
        const Cell& cell = w.hp.console.at(r, c);
        require(cell.fg <= 31 && cell.bg <= 7);
      }
    }
  };
  w.hp.keyboard.setIdleAllowance(300);
  w.run();
  requireRealDate(w.hp.clock.date());

  auto after = w.hp.files.contents(kSettingsFileName);
  if (!after) {
    require(!present);
  } else if (!present || *after != before) {
    require(after->size() == static_cast<std::size_t>(kSettingsRecordLength));
    require(after->substr(40) == kStamp);
  }
  return 0;
}
