#!/usr/bin/env bash
# Terminal descriptions the user may point TERMINFO at that would have the
# interpreter read a parameter as text (%s), or divide by a number it
# computed (INT_MIN / -1 traps): such a string counts as missing. Compiled
# here with tic from tmux-256color with one string changed: a cup that
# cannot be used leaves the row and the column to vpa and hpa, a setaf
# leaves the screen without colours, an hpa is not used (the clock's ticks
# move by other means); with neither cup nor hpa the terminal is refused
# with a message, and never a crash. A long sgr0 (800 bytes) still lets a
# crash put the terminal back whole; one of thousands is refused at the
# start.
source "$(dirname "$0")/harness.sh" "$1"

golden=$QX_HERE/../golden/first-screen-1993-11-11.txt
terminfo=$QX_TMP/terminfo
mkdir -p "$terminfo"
{
  printf 'qx-bad-cup|cup reading text,\n\tcup=\\E[%%i%%p1%%s;%%p2%%dH, use=tmux-256color,\n'
  printf 'qx-bad-setaf|setaf reading text,\n\tsetaf=\\E[3%%p1%%sm, use=tmux-256color,\n'
  printf 'qx-bad-hpa|hpa reading text,\n\thpa=\\E[%%i%%p1%%sG, use=tmux-256color,\n'
  # INT_MIN / -1: the interpreter's division traps (SIGFPE) unless refused.
  printf 'qx-fpe-setaf|setaf dividing INT_MIN by -1,\n\tsetaf=\\E[3%%p1%%{2147483647}%%{1}%%+%%{0}%%{1}%%-%%/%%dm, use=tmux-256color,\n'
  printf 'qx-fpe-cup|cup taking INT_MIN modulo -1,\n\tcup=\\E[%%i%%p1%%{2147483647}%%{1}%%+%%{0}%%{1}%%-%%m%%d;%%p2%%dH, use=tmux-256color,\n'
  printf 'qx-bad-moves|no usable absolute move,\n\tcup=\\E[%%i%%p1%%s;%%p2%%dH, hpa=\\E[%%i%%p1%%lG, use=tmux-256color,\n'
  printf 'qx-long-sgr0|a long sgr0,\n\tsgr0=%s, use=tmux-256color,\n' "$(printf '\\E[0m%.0s' {1..200})"
  printf 'qx-huge-sgr0|a sgr0 of thousands of bytes,\n\tsgr0=%s, use=tmux-256color,\n' "$(printf '\\E[0m%.0s' {1..1200})"
} >"$terminfo/hostile.src"
if ! tic -x -o "$terminfo" "$terminfo/hostile.src" 2>"$terminfo/tic.log"; then
  qx_fail "tic did not compile the entries: $(cat "$terminfo/tic.log")"
  qx_done
fi

# The screen's text without the rows that change by themselves (the clock's
# seconds, the holiday greeting), trailing blanks dropped.
steady_text() { sed -e '4d;20d' -e 's/ *$//'; }
drawn_as_golden() { diff <(qx_screen | steady_text) <(steady_text <"$golden") >&2; }

QX_ENV=(TERMINFO="$terminfo")
for entry in qx-bad-cup qx-bad-setaf qx-bad-hpa qx-fpe-setaf qx-fpe-cup; do
  QX_TERM=$entry
  qx_start --start="1993-11-11 09:00:00" --sound=none
  qx_check "$entry: the calendar is drawn" qx_wait_for "November 1993"
  qx_check "$entry: all of it" drawn_as_golden
  if [[ $entry != *-setaf ]]; then
    qx_expect_golden first-screen-1993-11-11 4:74:1 20:34:14
  fi
  qx_check "$entry: the clock ticks" qx_wait_changed 4 67 "09:00:0" 12
  qx_check "$entry: still running" test ! -s "$QX_STATUS_FILE"
  qx_keys Escape
  qx_check "$entry: Esc ends it" qx_wait_exit
  qx_expect_exit_status 0
  qx_expect_state 0 1
  qx_expect_screen_has "QX-Morlan Calendar - Thank you"
done

QX_TERM=qx-bad-moves
qx_start --sound=none
qx_check "qx-bad-moves: refused" qx_wait_exit
qx_expect_exit_status 1
qx_expect_screen_has "qxcal: cannot use this terminal (TERM=qx-bad-moves)"
qx_expect_state 0 1

QX_TERM=qx-long-sgr0
qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "qx-long-sgr0: the calendar is drawn" qx_wait_for "November 1993"
qx_expect_keypad 1
qx_signal SEGV
qx_check "qx-long-sgr0: the program dies" qx_wait_exit
qx_expect_exit_status 139
qx_expect_state 0 1
qx_expect_keypad 0

QX_TERM=qx-huge-sgr0
qx_start --sound=none
qx_check "qx-huge-sgr0: refused" qx_wait_exit
qx_expect_exit_status 1
qx_expect_screen_has "qxcal: cannot use this terminal (TERM=qx-huge-sgr0): its strings to restore"
qx_expect_state 0 1

qx_done
