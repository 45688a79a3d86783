// MaskedEntry: the masked date and time fields of row 22. Each position takes
// only the characters that can still lead to a valid value; other keys are
// refused with rejectBeep. A field draws on the devices it is given and
// returns what was typed; what the value means is its caller's business.
#pragma once

#include <optional>
#include <string>

#include "calendar/calendar_types.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace qx {

// What a field draws on and reads from. The clock gives the texts the masks
// start from and the day a date is checked against.
struct FieldDevices {
  Console& console;
  Keyboard& keyboard;
  Speaker& speaker;
  Clock& clock;
};

// The date field of the date commands (years 92 to 99) or of the date search
// (any year 00 to 99, no range check).
enum class DateFieldKind { systemDate, searchDate };

// The time field asks for a new clock time or for the alarm's time; only its
// prompt differs.
enum class TimeFieldPurpose { clockTime, alarmTime };

// One run of the date field, from drawing its prompt and mask to the finished
// "mm-dd-yy" written at row 22, column 45 with the cursor hidden. The result
// is not yet checked against the month's length.
DateText runDateField(const FieldDevices& io, DateFieldKind kind);

// The invalid-date report: its tone, the blinking message at row 22 for 3
// seconds, then blanks. The caller starts its field again.
void reportInvalidDate(const FieldDevices& io);

// Runs the date field until the validation accepts a date, and returns it.
DateText readDate(const FieldDevices& io);
// The time field: the typed "hh:mm:ss", or nothing when it was cancelled.
std::optional<std::string> readTime(const FieldDevices& io, TimeFieldPurpose purpose);

}  // namespace qx
