#!/usr/bin/env bash
# --alt-keys with the real terminal: Esc, which the keyboard decodes only
# after its delay, leaves the screen saver instead of quitting, and the
# function keys that stand in for the taken ones reach their commands.
source "$(dirname "$0")/harness.sh" "$1"

qx_start --alt-keys --start="1993-06-15 09:00:00" --sound=none
qx_check "the calendar shows June 1993" qx_wait_for "June 1993"
qx_keys s
qx_check "S starts the screen saver" qx_wait_for "Key To Return to Zentap"
qx_keys Escape
qx_check "Esc leaves the saver" qx_wait_for "QX-Morlan Tarlovinesque+ "
qx_check "and the calendar still runs" qx_wait_for "June 1993"
qx_keys F2
qx_check "F2 opens the help screen" qx_wait_for "Key Legend"
qx_keys Escape
qx_check "any key leaves it" qx_wait_for "June 1993"
qx_keys F3
qx_check "F3 switches the saver off" qx_wait_for "Screen Saver Status =  OFF"
qx_check "the notice goes" qx_wait_gone "Screen Saver Status"
qx_keys Escape
qx_wait_exit
qx_expect_exit_status 0

# Without the option Esc under the saver is dropped: the saver stays.
qx_start --start="1993-06-15 09:00:00" --sound=none
qx_check "the calendar shows June 1993" qx_wait_for "June 1993"
qx_keys s
qx_check "S starts the screen saver" qx_wait_for "Key To Return to Zentap"
qx_keys Escape
qx_check "Esc is read" qx_wait_for_log "$QX_KEY_LOG" '^Esc$'
# The banner's third step comes four seconds after the start, well after Esc.
qx_check "Esc does not leave the saver" qx_wait_text 9 20 "   Press <F10" 6
qx_keys F10
qx_check "F10 does" qx_wait_for "June 1993"
qx_keys Escape
qx_wait_exit
qx_expect_exit_status 0

qx_done
