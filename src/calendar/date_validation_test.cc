// The date check run before a date becomes the system date: the separator
// rule, the shortening of four-digit years, the day ranges with February's
// short list of common years, and the quiet replacement at start-up.
#include <string>

#include "calendar/date_arithmetic.h"
#include "gtest/gtest.h"

namespace qx {
namespace {

TEST(ValidateDateText, InteractiveVerdicts) {
  struct Case {
    const char* text;
    bool passed;
    const char* result;  // the text as left when it passed
  } cases[] = {
      {"12/25/93", false, ""},
      {"12-25/93", true, "12-25/93"},
      {"12/25-93", true, "12/25-93"},
      {"", false, ""},
      {"12", false, ""},
      {"05-32-93", false, ""},
      {"05-31-93", true, "05-31-93"},
      {"04-31-94", false, ""},
      {"04-30-94", true, "04-30-94"},
      {"01-00-93", false, ""},
      {"01-xx-93", false, ""},
      {"02-29-92", true, "02-29-92"},
      {"02-29-96", true, "02-29-96"},
      {"02-29-93", false, ""},
      {"02-28-93", true, "02-28-93"},
      {"02-29-91", true, "02-29-91"},
      {"02-30-92", false, ""},
      {"01-05-1993", true, "01-05-1993"},
      {"02-29-1993", false, ""},
      {"01-05-2001", true, "01-05-01"},
      {"02-29-2097", false, ""},
      {"00-15-93", true, "00-15-93"},
      {"13-45-93", true, "13-45-93"},
  };
  for (const Case& c : cases) {
    DateValidation v = validateDateText(c.text, ValidationMode::interactive, "06-15-1994");
    EXPECT_EQ(v.passed, c.passed) << '"' << c.text << '"';
    EXPECT_EQ(v.mode, ValidationMode::interactive) << c.text;
    if (c.passed) {
      EXPECT_EQ(v.text, c.result) << c.text;
    }
  }
}

TEST(ValidateDateText, StartUpKeepsAGoodDateAndItsMode) {
  DateValidation v = validateDateText("12-25-93", ValidationMode::startUp, "05-10-1994");
  EXPECT_TRUE(v.passed);
  EXPECT_EQ(v.mode, ValidationMode::startUp);
  EXPECT_EQ(v.text, "12-25-93");
}

TEST(ValidateDateText, StartUpReplacesARejectedDateWithTheClockDate) {
  struct Case {
    const char* text;
    const char* clockDate;
    const char* result;
  } cases[] = {
      {"a:07:30", "05-10-1994", "05-10-1994"},
      {"05-32-93", "05-10-1994", "05-10-1994"},
      // Rejected before the shortening step, so the clock's date is
      // shortened like a typed one.
      {"12/25/93", "03-04-2095", "03-04-95"},
  };
  for (const Case& c : cases) {
    DateValidation v = validateDateText(c.text, ValidationMode::startUp, c.clockDate);
    EXPECT_TRUE(v.passed) << c.text;
    EXPECT_EQ(v.mode, ValidationMode::interactive) << c.text;
    EXPECT_EQ(v.text, c.result) << c.text;
  }
}

}  // namespace
}  // namespace qx
