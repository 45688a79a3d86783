#!/usr/bin/env bash
# The date search and the title heading in the real program: X with a typed
# date shows its weekday and its month; a heading typed after Ctrl-F5 is
# saved into the settings file and comes back, centred, at the next start.
source "$(dirname "$0")/harness.sh" "$1"

# --- X: the weekday of a date outside the calendar's own years --------------
qx_start --start="1993-11-16 09:00:00" --sound=none
qx_check "the main screen shows" qx_wait_for "November 1993"
qx_keys x
qx_check "the date field asks" qx_wait_for "Enter New Date:"
qx_type 070476
qx_check "the result line shows" qx_wait_for "DOW for 07-04-76 is Sunday"
qx_expect_text 22 28 "DOW for 07-04-76 is Sunday"
qx_expect_colors 22 28 11 0
qx_expect_colors 22 36 14 0
qx_expect_text 20 26 "Press <Any Key> to Continue..."
qx_expect_screen_has "July 1976"
qx_keys q
qx_check "the current month comes back" qx_wait_for "November 1993"
qx_expect_text 20 26 "                              "
qx_keys Escape
qx_check "Esc ends the program" qx_wait_exit
qx_expect_exit_status 0

# --- Ctrl-F5: a heading saved, then read at the next start ------------------
qx_start --start="1993-11-16 09:00:00" --sound=none
first=$QX_CONFIG
qx_wait_for "November 1993"
qx_keys C-F5
qx_check "the title field opens" qx_wait_for "Title:"
qx_expect_text 20 24 "Format Text <Alt-F> Toggle =  ON "
qx_type "my desk calendar"
qx_keys Enter
qx_check "the save question asks" qx_wait_for "Save Title Heading? (Y/N):  Y"
qx_keys Enter
# The edited line still reads the same text until the redraw, so wait for
# the heading at its own place.
qx_check "the heading shows at once" qx_wait_text 4 33 "My Desk Calendar"
settings="$first/!CAL\$.\$\$\$"
qx_check "the settings file holds one record" test "$(stat -c %s "$settings" 2>/dev/null)" = 44
qx_check "the settings file is read-only" test "$(stat -c %a "$settings" 2>/dev/null)" = 444
qx_check "the record: heading, blanks, stamp" \
  test "$(od -An -tx1 -v "$settings" | tr -d ' \n')" = \
  "$(printf 'My Desk Calendar%24s' '' | od -An -tx1 -v | tr -d ' \n')00d4ef47"
qx_keys Escape
qx_wait_exit

qx_start --start="1993-11-17 09:00:00" --sound=none --config-dir="$first"
qx_check "the saved heading is back" qx_wait_for "My Desk Calendar"
qx_expect_text 4 33 "My Desk Calendar"
qx_keys Escape
qx_wait_exit
qx_expect_exit_status 0

qx_done
