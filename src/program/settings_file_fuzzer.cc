// libFuzzer target for the settings file: any bytes of any length at the
// settings path, with any mode and any failure of the disk, through start-up
// (which reads the heading from it) and a save of a new heading with the
// title command, on the headless platform. Afterwards the file is either the
// old one, bytes and mode as they were, or the complete new 44-byte record,
// and the heading in force is the one the file holds. Built and run by
// scripts/fuzz.
//
// The input: one byte that picks the mode, whether there is a file at all and
// the disk's failures, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "context/settings_file.h"
#include "testkit/scenario.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qx;
  if (size < 1) return 0;
  const std::uint8_t control = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr int kModes[] = {0444, 0644, 0600, 0400};
  const int mode = kModes[control & 3];
  const bool present = (control & 0x40) == 0;

  Scenario s("1993-11-16 09:00:00");
  HeadlessPlatform& hp = s.hp;
  App& app = s.app;
  if (present) hp.files.putFile(kSettingsFileName, bytes, mode);
  if (control & 0x04) hp.files.faults.spaceLeft = (control & 0x80) ? 44 : 0;
  hp.files.faults.shortWrite = control & 0x08;
  hp.files.faults.renameRefused = control & 0x10;
  hp.files.faults.modeChangeRefused = control & 0x20;

  std::string headingAtStart;
  hp.keyboard.checkpoint([&] { headingAtStart = app.state.titleHeading; });
  hp.keyboard.keys("<Ctrl-F5>fuzzed<Enter>Y");
  if (s.run()) std::abort();  // nothing here quits

  std::string record = bytes.substr(0, kSettingsRecordLength);
  std::string decoded = decodeSettingsTitle(record);
  if (present && (record.size() == 44 || !decoded.empty())) {
    check(headingAtStart == decoded);
  } else {
    check(headingAtStart == "Press Ctrl-F5 to set a title heading");
  }

  auto now = hp.files.contents(kSettingsFileName);
  bool old = present ? now == bytes && hp.files.mode(kSettingsFileName) == mode : !now;
  bool fresh = now == encodeSettingsRecord("Fuzzed");
  check(old || fresh);
  if (!old) {
    check(app.state.titleHeading == "Fuzzed");
    // Read-only and hidden, unless the mode could not be changed at all.
    check((hp.files.mode(kSettingsFileName) & 0222) == 0 || hp.files.faults.modeChangeRefused);
  }
  // The heading changes only with a save.
  if (app.state.titleHeading != headingAtStart) check(fresh && app.state.titleHeading == "Fuzzed");
  check(hp.files.names().size() == (present || now ? 1u : 0u));
  return 0;
}
