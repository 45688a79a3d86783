#!/usr/bin/env bash
# The date and alarm commands with real keys in tmux: D typed into the masked
# field changes the date box, the month and the home date; an alarm set a
# minute ahead rings with its chime in the sound log until a key stops it.
source "$(dirname "$0")/harness.sh" "$1"

chime_count() { grep -cE ' tone 175(\.0*)? 4(\.0*)?$' "$QX_SOUND_LOG"; }

# --- D: a new date, and with it a new home date -----------------------------
qx_start --sound=none --start="1993-11-10 09:00:00"
qx_check "the calendar shows" qx_wait_for "November 1993"
qx_keys d
qx_check "the date field opens" qx_wait_for "Enter New Date:"
qx_expect_text 22 44 "   -  -93 "
qx_type "0704"
# 8 is no year tens digit: refused with the two-tone beep, the field waits on.
qx_type "8"
qx_type "96"
qx_check "the grid moves to July 1996" qx_wait_for "July 1996"
qx_expect_text 4 5 " 07-04-96 "
qx_expect_colors 4 5 0 7
qx_expect_log_line "$QX_SOUND_LOG" ' tone 175(\.0*)? 4(\.0*)?$'
# The shown date is the home date now, so C changes nothing.
qx_keys c
sleep 0.3
qx_expect_text 4 5 " 07-04-96 "
qx_keys Escape
qx_check "quits" qx_wait_exit
qx_expect_exit_status 0

# --- A: an alarm a minute ahead ----------------------------------------------
qx_start --sound=none --start="1993-11-10 09:00:52"
qx_check "the calendar shows" qx_wait_for "November 1993"
qx_keys M-a
qx_check "the alarm field opens" qx_wait_for "Enter Alarm Reminder Time:"
qx_type "0901"
qx_keys Enter
qx_check "the Alt-O hint" qx_wait_for "Press <Alt-O> to Deactivate Alarm"
qx_check "the indicator" qx_wait_for "* 09:01:00 *"
before=$(chime_count)
qx_check "the alarm rings" qx_wait_for "Press <Any Key> to Turn Time Alarm Off.." 15
qx_expect_text 22 26 "Time Alarm Set for:  09:01:00 "
qx_expect_colors 22 47 4 7
qx_check "the chime is in the sound log" qx_wait_for_log "$QX_SOUND_LOG" ' tone 175(\.0*)? 4(\.0*)?$' 2
after=$(chime_count)
qx_check "the chime sounded (175 Hz twice)" test $((after - before)) -ge 2
qx_expect_text 2 65 "            "
# The key only stops the ringing: F1 opens no help screen.
qx_keys F1
qx_check "the ringing ends" bash -c "sleep 0.5; ! tmux -L '$QX_SERVER' capture-pane -p -t qx | grep -qF 'Turn Time Alarm Off'"
qx_expect_screen_has "<N>ew Date <"
qx_expect_screen_has "November 1993"
qx_keys Escape
qx_check "quits" qx_wait_exit
qx_expect_exit_status 0

qx_done
