#!/usr/bin/env bash
# Terminal modes a child may change and the calendar relies on: mouse
# reporting (the reports would arrive as keys) and the line wrap (the last
# column is painted counting on it). A Ctrl-F10 shell that turns reporting
# on and the wrap off finds them put back when the calendar takes the
# terminal again; changed under the calendar, the quit puts them back.
source "$(dirname "$0")/harness.sh" "$1"

modes() { _qx_tmux display -p -t qx 'mouse #{mouse_any_flag} wrap #{wrap_flag}'; }
# Waits a little for them: the shell's printf or the calendar's write may
# still be on its way.
expect_modes() {
  local got i
  for ((i = 0; i < 60; i++)); do
    got=$(modes)
    [[ "$got" == "$2" ]] && break
    sleep 0.05
  done
  [[ "$got" == "$2" ]] && _qx_ok || qx_fail "$1: expected '$2', found '$got'"
}
changed="printf '\\033[?1000h\\033[?1003h\\033[?7l'"

qx_start --start="1993-01-15 10:00:00" --sound=none
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
expect_modes "at the start" "mouse 0 wrap 1"
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
_qx_tmux send-keys -t qx -l "$changed"
_qx_tmux send-keys -t qx Enter
expect_modes "changed in the shell" "mouse 1 wrap 0"
_qx_tmux send-keys -t qx -l "exit"
_qx_tmux send-keys -t qx Enter
qx_check "back in the calendar" qx_wait_gone "Type EXIT to Return" 3
expect_modes "after the shell" "mouse 0 wrap 1"

# Changed while the calendar runs, by a write to its terminal from outside.
printf '\033[?1002h\033[?7l' >"$(_qx_tmux display -p -t qx '#{pane_tty}')"
expect_modes "changed under the calendar" "mouse 1 wrap 0"
qx_keys Escape
qx_check "Esc ends it" qx_wait_exit
qx_expect_exit_status 0
expect_modes "after the quit" "mouse 0 wrap 1"

qx_done
