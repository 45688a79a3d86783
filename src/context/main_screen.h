// The main screen, drawn in layers: the fixed frame and hint box on a full
// redraw, then on every pass the holiday panel, the month grid and the status
// notices, all from the clock's current date.
#pragma once

#include "context/app.h"
#include "ui/draw.h"

namespace qx {

// Row 22 inside the hint box: where the hint line, the fields and the results
// of the commands stand.
inline constexpr Span kHintLine{22, 18, 45};

void drawFrame(App& app);
void drawHintBox(App& app);
void preparePass(App& app);
void drawHolidayPanel(App& app);
// The grid shows the calendar's month, or a searched date's month with the
// calendar's current rotation, no holidays and a red title.
enum class GridView { calendar, searchResult };
// Draws the month of `shown`, whose day blinks.
void drawMonthGrid(App& app, const DateText& shown, GridView view);
void drawHintLine(App& app);
void drawAlarmIndicator(App& app);
void drawStatusNotices(App& app);

// Row 4, column 5: the date box with the clock's date.
void drawDateBox(App& app);

}  // namespace qx
