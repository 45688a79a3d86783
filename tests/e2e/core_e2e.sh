#!/usr/bin/env bash
# The calendar itself in tmux: the first screen for a fixed moment with its
# colours and blink, the running clock, paging with the real arrow and page
# keys, and Esc giving the terminal back with the banner.
source "$(dirname "$0")/harness.sh" "$1"

# The interactive interpreter the shell command starts.
QX_ENV=(SHELL=/bin/sh)

qx_wait_for_screen_line() {
  local i
  for ((i = 0; i < 100; i++)); do
    qx_screen | grep -qE -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "the calendar shows November 1993" qx_wait_for "November 1993"

# --- the first screen ----------------------------------------------------------
# The seconds run on, and row 20 may still hold "Happy Holiday!" for its second.
qx_expect_golden first-screen-1993-11-11 4:74:1 20:34:14
qx_expect_text 1 28 " QX-Morlan Tarlovinesque+ "
qx_expect_colors 1 30 0 7
qx_expect_colors 1 1 11 0
qx_expect_text 3 4 "┌──────────┐    ╒═══════════════════════════════════════╕    ┌──────────┐"
qx_expect_text 4 5 " 11-11-93 "
qx_expect_colors 4 6 0 7
qx_expect_text 4 23 "Press Ctrl-F5 to set a title heading"
qx_expect_colors 4 23 14 0
qx_expect_text 8 5 "Fri 01-01-93  New Year's Day"
qx_expect_colors 8 5 15 0
qx_expect_text 16 5 "Thu 11-11-93  Veteran's Day"
qx_expect_colors 16 5 11 0
qx_expect_colors 16 19 4 0 blink
qx_expect_colors 17 19 14 0
qx_expect_text 18 19 "Christmas *"
qx_expect_text 8 54 " November 1993 "
qx_expect_text 10 47 "  S   M   T   W   T   F   S  "
qx_expect_colors 10 49 14 1
qx_expect_text 12 52 " 1   2   3   4   5   6"
qx_expect_text 13 63 " 11 "
qx_expect_colors 13 64 14 1 blink
qx_expect_colors 15 64 14 1
qx_expect_colors 15 60 11 1
qx_expect_text 22 18 " <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit "
qx_expect_colors 22 20 14 7
qx_expect_text 24 3 "<Alt-A>Alarm   <Alt-C>C-Date   <Alt-D>Mod Date   <Alt-T>Mod Time   <F1>Help "
qx_expect_colors 24 4 14 3
qx_expect_log_line "$QX_SOUND_LOG" "tone 175 4"

# --- the clock runs --------------------------------------------------------------
first=$(qx_text 4 67 8)
qx_check "the clock box moves on" qx_wait_changed 4 67 "$first" 3

# --- paging ----------------------------------------------------------------------
qx_keys Right
qx_check "Right: December 1993" qx_wait_for " December 1993 "
qx_expect_text 4 5 " 12-11-93 "
qx_keys PPage
qx_check "PgUp: December 1992" qx_wait_for " December 1992 "
qx_expect_text 8 5 "Wed 01-01-92"
qx_keys NPage NPage
qx_check "PgDn twice: December 1994" qx_wait_for " December 1994 "
qx_keys Left Left
qx_check "Left twice: October 1994" qx_wait_for " October 1994 "
qx_expect_text 4 5 " 10-11-94 "
qx_keys F2
qx_expect_log_line "$QX_SOUND_LOG" "tone 125 2"
qx_keys c
qx_check "C: back to November 1993" qx_wait_for " November 1993 "
qx_expect_text 4 5 " 11-11-93 "

# --- the shell -------------------------------------------------------------------
QX_PROGRAM_CWD=$(readlink "/proc/$(qx_pid)/cwd")
qx_keys C-F10
qx_check "the shell shows how to return" qx_wait_for "Type EXIT to Return to QX-Morlan Calendar..."
qx_expect_colors 1 1 7 1
qx_expect_colors 1 6 14 1 blink
qx_type "pwd"
qx_keys Enter
qx_check "the prompt starts at the root" qx_wait_for_screen_line "^/$"
qx_type "cd /tmp"
qx_keys Enter
qx_type "EXIT"
qx_keys Enter
qx_check "after EXIT the calendar is back" qx_wait_for " November 1993 "
qx_expect_text 1 28 " QX-Morlan Tarlovinesque+ "
qx_check "the program's directory is as before" test "$(readlink "/proc/$(qx_pid)/cwd")" == "$QX_PROGRAM_CWD"

# --- quitting --------------------------------------------------------------------
qx_keys Right Escape
qx_check "Esc ends the program" qx_wait_exit
qx_expect_exit_status 0
qx_expect_state 0 1
qx_expect_screen_has "QX-Morlan Calendar - Thank you"
banner_row=$(qx_screen | grep -n "QX-Morlan Calendar - Thank you" | head -1 | cut -d: -f1)
if [[ -n "$banner_row" ]]; then
  qx_expect_colors "$banner_row" 1 0 7
  qx_expect_colors "$banner_row" 30 0 7
  qx_expect_colors $((banner_row + 1)) 1 15 1
  # The colours are reset after the blank.
  qx_expect_colors $((banner_row + 1)) 2 7 0
fi

qx_done
