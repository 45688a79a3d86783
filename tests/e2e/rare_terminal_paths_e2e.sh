#!/usr/bin/env bash
# Terminal paths few sessions meet: a terminal without an alternate screen
# (the Linux console), where leaving for the shell brings no picture back and
# the calendar must paint all of it again; and a shell that hands the
# terminal to a process group of its own and leaves it there, after which the
# calendar must still read its keys.
source "$(dirname "$0")/harness.sh" "$1"

# --- no alternate screen: the shell and back, then the quit ------------------
QX_TERM=linux
qx_start --start="1993-01-15 10:00:00" --sound=none
qx_check "linux: the calendar shows" qx_wait_for "QX-Morlan"
qx_expect_state 0 0
qx_keys C-F10
qx_check "linux: the shell's line" qx_wait_for "Type EXIT to Return" 3
_qx_tmux send-keys -t qx -l "clear; echo shell-was-here; exit"
_qx_tmux send-keys -t qx Enter
qx_check "linux: back in the calendar" qx_wait_for "QX-Morlan" 3
qx_check "linux: all of it painted again" qx_wait_gone "shell-was-here" 3
qx_expect_text 4 5 " 01-15-93 "
qx_expect_colors 4 5 0 7
qx_expect_text 10 47 "  S   M   T   W   T   F   S  "
qx_keys Right
qx_check "linux: keys still work" qx_wait_text 4 5 " 02-15-93 "
qx_keys Escape
qx_check "linux: Esc ends it" qx_wait_exit
qx_expect_exit_status 0
qx_expect_screen_has "QX-Morlan Calendar - Thank you"
qx_check "linux: the calendar's picture is cleared away" qx_wait_gone "<N>ew Date" 0
QX_TERM=tmux-256color

# --- a shell that keeps the terminal for its own process group ---------------
cat >"$QX_TMP/keeps-terminal" <<'PY'
#!/usr/bin/env python3
import os, signal
signal.signal(signal.SIGTTOU, signal.SIG_IGN)
os.setpgid(0, 0)
os.tcsetpgrp(0, os.getpgrp())
PY
chmod +x "$QX_TMP/keeps-terminal"
QX_ENV=(SHELL="$QX_TMP/keeps-terminal")
qx_start --start="1993-01-15 10:00:00" --sound=none
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
qx_keys C-F10
qx_check "back from the shell" qx_wait_text 4 5 " 01-15-93 " 5
qx_keys Right
qx_check "keys still reach the calendar" qx_wait_text 4 5 " 02-15-93 " 3
qx_keys Escape
qx_check "and Esc ends it" qx_wait_exit
qx_expect_exit_status 0

qx_done
