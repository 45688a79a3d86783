/*
 * Finds the command for a key by searching one constant table, which is also handed out whole to
 * other users. Each row pairs up to three keys with a plain function taking the App, so the caller
 * runs the command through the row it gets back.
 */
#include "program/key_commands.h"

#include "commands/alarm.h"
#include "commands/date_search.h"
#include "commands/date_time.h"
#include "commands/help_screen.h"
#include "commands/jingle.h"
#include "commands/screen_saver.h"
#include "commands/shell_and_quit.h"
#include "commands/stepping.h"
#include "commands/title_edit.h"

namespace qx {
namespace {

// The step commands take a direction, but a row holds a function of the App alone, so each
// direction gets its own wrapper.
Resume priorMonth(App& app) { return stepMonth(app, -1); }
Resume nextMonth(App& app) { return stepMonth(app, +1); }
Resume priorYear(App& app) { return stepYear(app, -1); }
Resume nextYear(App& app) { return stepYear(app, +1); }

constexpr Key character(std::uint8_t c) { return Key::character(c); }
constexpr Key extended(std::uint8_t scanCode) { return Key::extended(scanCode); }
// Fills the key columns a row does not use.
constexpr Key kNoKey{};

using enum InLegend;

// In the order of the README's key table. No key stands in two rows.
constexpr KeyCommand kKeyCommands[] = {
    {"priorMonth", extended(scan::kLeft), kNoKey, kNoKey, priorMonth, key},
    {"nextMonth", extended(scan::kRight), kNoKey, kNoKey, nextMonth, key},
    {"priorYear", extended(scan::kPgUp), kNoKey, kNoKey, priorYear, key},
    {"nextYear", extended(scan::kPgDn), kNoKey, kNoKey, nextYear, key},
    {"returnToHomeDate", character('C'), extended(scan::kAltC), kNoKey, returnToHomeDate,
     altLetter},
    {"enterNewDate", character('N'), kNoKey, kNoKey, enterNewDate, none},
    {"changeSystemDate", character('D'), extended(scan::kAltD), kNoKey, changeSystemDate,
     altLetter},
    {"changeSystemTime", character('T'), extended(scan::kAltT), kNoKey, changeSystemTime,
     altLetter},
    {"setAlarm", character('A'), extended(scan::kAltA), kNoKey, setAlarm, altLetter},
    {"clearAlarm", character('O'), extended(scan::kAltO), kNoKey, clearAlarm, altLetter},
    {"toggleJingle", character('J'), extended(scan::kAltJ), kNoKey, toggleJingle, altLetter},
    {"runScreenSaver", character('S'), extended(scan::kAltS), kNoKey, runScreenSaver, altLetter},
    {"toggleSaver", extended(scan::kAltF1), kNoKey, extended(scan::kF3), toggleSaver, key},
    {"showHelp", extended(scan::kF1), kNoKey, extended(scan::kF2), showHelp, key},
    {"runDateSearch", character('X'), extended(scan::kAltX), kNoKey, runDateSearch, altLetter},
    {"runTitleEdit", extended(scan::kCtrlF5), kNoKey, extended(scan::kF5), runTitleEdit, key},
    {"runShell", extended(scan::kCtrlF10), kNoKey, extended(scan::kF9), runShell, key},
    {"quitProgram", character(ch::kEsc), kNoKey, kNoKey, quitProgram, none},
};

}  // namespace

// The table is constant and lasts as long as the program, so the span and the row pointers from
// commandForKey stay valid.
std::span<const KeyCommand> keyCommands() { return kKeyCommands; }

const KeyCommand* commandForKey(Key key, bool altKeys) {
  // An empty key would otherwise equal the kNoKey in the first row and step back a month.
  if (key.isNone()) return nullptr;
  // Rows hold capitals, so 'c' is looked up as 'C'. Extended keys are left out, because their code
  // is a scan code that may fall in the same range.
  if (key.isCharacter() && key.code >= 'a' && key.code <= 'z') {
    key = Key::character(static_cast<std::uint8_t>(key.code - 'a' + 'A'));
  }
  for (const KeyCommand& row : kKeyCommands) {
    // F3 finds toggleSaver only with altKeys set; without it no row matches and the result is
    // null.
    if (row.key == key || row.altLetter == key || (altKeys && row.secondKey == key)) return &row;
  }
  return nullptr;
}

}  // namespace qx
