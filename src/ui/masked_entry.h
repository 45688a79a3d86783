// MaskedEntry: the masked date and time fields of row 22. Each position takes
// only the characters that can still lead to a valid value; other keys are
// refused with rejectBeep.
#pragma once

#include "calendar/calendar_types.h"
#include "context/app.h"

namespace qx {

// The date field of the date commands (years 92 to 99) or of the date search
// (any year 00 to 99, no range check).
enum class DateFieldKind { systemDate, searchDate };

// One run of the date field, from drawing its prompt and mask to the finished
// "mm-dd-yy" written at row 22, column 45 with the cursor hidden. The result
// is not yet checked against the month's length.
DateText runDateField(App& app, DateFieldKind kind);

// The invalid-date report: its tone, the blinking message at row 22 for 3
// seconds, then blanks. The caller starts its field again.
void reportInvalidDate(App& app);

// Runs the date field until the validation accepts a date; leaves it in
// enteredDate. In change-date mode the accepted date also becomes the home
// date.
void readDate(App& app);
// The time field; sets the clock, or arms the alarm in alarm-entry mode. A
// cancel hands nothing on.
void readTime(App& app);
void showInvalidDate(App& app);

}  // namespace qx
