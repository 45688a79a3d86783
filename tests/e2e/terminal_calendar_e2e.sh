#!/usr/bin/env bash
# The terminal platform under the real calendar: a refused key sounds once,
# F10 ends the screen saver in the middle of its wait, the shell gets the
# terminal and gives it back, a stop from outside suspends and redraws, and a
# crash still puts the terminal back. The signals that end the program, in
# every state, are one table in fault_signals_e2e.sh.
source "$(dirname "$0")/harness.sh" "$1"

start_calendar() {
  qx_start --start="1993-01-15 10:00:00" --sound=none "$@"
  qx_check "the calendar shows" qx_wait_for "QX-Morlan"
}

# --- a key no command claims: one 125 Hz tone of 2 ticks ---------------------
start_calendar
qx_bytes 1b 5b 39 39 7e   # a sequence that is no key
qx_keys q
qx_check "two refused keys, two tones" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2' 2
qx_check "exactly two tones" test "$(grep -c 'tone 125 2$' "$QX_SOUND_LOG")" -eq 2
qx_expect_log_line "$QX_SOUND_LOG" '^10:00:0[0-9]\.[0-9]{2} tone 125 2$'

# --- F10 ends the saver at once ----------------------------------------------
qx_keys s
qx_check "the saver runs" qx_wait_for "Key To Return" 3
sleep 0.4  # into the saver's 1-second wait
_qx_tmux send-keys -t qx F10
sleep 0.25  # well under the wait that remains
qx_check "F10 brought the calendar back within the wait" qx_wait_for "QX-Morlan" 0
qx_check "and the saver is gone" qx_wait_gone "Key To Return" 0
qx_check "no tone for the trapped F10" test "$(grep -c 'tone' "$QX_SOUND_LOG")" -eq 2

# --- the shell: full screen left and taken back ------------------------------
qx_keys C-F10
qx_check "the shell's line is on the normal screen" qx_wait_for "Type EXIT to Return" 3
qx_expect_state 0 1
qx_expect_colors 1 1 7 1
qx_expect_colors 1 6 14 1 blink
_qx_tmux send-keys -t qx -l "pwd > '$QX_TMP/pwd'; cd /tmp; exit"
_qx_tmux send-keys -t qx Enter
qx_check "back in the calendar" qx_wait_for "QX-Morlan" 3
qx_check "the prompt started in the root directory" grep -qx / "$QX_TMP/pwd"
qx_expect_state 1 0
qx_keys Escape
qx_check "Esc ends the program" qx_wait_exit
qx_expect_exit_status 0
qx_expect_state 0 1
qx_expect_screen_has "QX-Morlan Calendar - Thank you"

# --- a shell that cannot start: the calendar goes on -------------------------
QX_ENV=(SHELL=/nonexistent/shell)
start_calendar
qx_keys C-F10
qx_check "the calendar says so" qx_wait_for "could not be started" 3
qx_check "and comes back" qx_wait_gone "could not be started" 5
qx_expect_state 1 0
qx_expect_screen_has "QX-Morlan"
qx_keys Escape
qx_check "Esc still ends it" qx_wait_exit
qx_expect_exit_status 0

# --- a stop from outside, under a shell with job control ---------------------
QX_ENV=()
qx_stop
QX_SERVER=qx$$-jobs
_qx_tmux -f /dev/null new-session -d -x 80 -y 25 -s qx -- env PS1='$ ' TERM=tmux-256color LANG=C.UTF-8 bash --norc -i
qx_check "bash is ready" qx_wait_for '$'
_qx_tmux send-keys -t qx -l "'$QX_BIN' --sound=none --config-dir='$QX_TMP/jc' --start='1993-01-15 10:00:00'"
_qx_tmux send-keys -t qx Enter
qx_check "the calendar shows under bash" qx_wait_for "QX-Morlan"
qx_signal TSTP
qx_check "stopped: the shell's screen is back" qx_wait_for "Stopped" 3
qx_expect_state 0 1
_qx_tmux send-keys -t qx -l "fg"
_qx_tmux send-keys -t qx Enter
qx_check "continued: the calendar is drawn again" qx_wait_for "QX-Morlan" 3
qx_expect_state 1 0
qx_keys Escape
qx_check "Esc ends it under bash" qx_wait_for "QX-Morlan Calendar - Thank you"
qx_expect_state 0 1

# --- a crash puts the terminal back -----------------------------------------
start_calendar
qx_signal SEGV
qx_check "the program dies" qx_wait_exit
qx_expect_exit_status 139
qx_expect_state 0 1

qx_done
