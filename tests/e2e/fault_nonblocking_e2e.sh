#!/usr/bin/env bash
# A terminal whose open file another program left non-blocking: repaints
# that meet a full buffer (tmux stopped, so nothing reads the pane, and the
# window changing size again and again) wait until the terminal takes more,
# and the whole screen is there once it does; the clock goes on. The file's
# flags are as found after the quit, even when the Ctrl-F10 shell changed
# them. A termination signal still ends the program while the terminal reads
# nothing.
source "$(dirname "$0")/harness.sh" "$1"

golden=$QX_HERE/../golden/first-screen-1993-11-11.txt
flags=$QX_TMP/flags-after
# The calendar started on a non-blocking terminal; afterwards, whether the
# terminal still is.
cat >"$QX_TMP/nonblocking" <<EOF
#!/bin/sh
python3 -c 'import fcntl, os; fcntl.fcntl(1, fcntl.F_SETFL, fcntl.fcntl(1, fcntl.F_GETFL) | os.O_NONBLOCK)'
"$QX_BIN" "\$@"
status=\$?
python3 -c 'import fcntl, os; print("non-blocking" if fcntl.fcntl(0, fcntl.F_GETFL) & os.O_NONBLOCK else "blocking")' >"$flags"
exit \$status
EOF
chmod +x "$QX_TMP/nonblocking"
QX_BIN=$QX_TMP/nonblocking

steady_text() { sed -e '4d;20d' -e 's/ *$//'; }
drawn_as_golden() { diff <(qx_screen | steady_text) <(steady_text <"$golden") >&2; }

qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "the calendar is drawn" qx_wait_for "November 1993"
calendar=$(pgrep -P "$(qx_pid)")
server=$(_qx_tmux display -p '#{pid}')
# A stopped server would never answer the cleanup's kill-server.
trap 'kill -CONT "$server" 2>/dev/null; _qx_cleanup' EXIT
kill -STOP "$server"
qx_fill_terminal "$calendar"
kill -CONT "$server"
sleep 1
qx_check "after the stall: all of the screen" drawn_as_golden
qx_expect_golden first-screen-1993-11-11 4:67:8 20:34:14
qx_check "the clock goes on" qx_wait_changed 4 67 "$(qx_text 4 67 8)" 3

# The shell makes the terminal blocking; the quit puts it back as found.
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
_qx_tmux send-keys -t qx -l "python3 -c 'import fcntl, os; fcntl.fcntl(1, fcntl.F_SETFL, fcntl.fcntl(1, fcntl.F_GETFL) & ~os.O_NONBLOCK)'; exit"
_qx_tmux send-keys -t qx Enter
qx_check "back in the calendar" qx_wait_gone "Type EXIT to Return" 3
qx_keys Escape
qx_check "Esc ends it" qx_wait_exit
qx_expect_exit_status 0
qx_check "the terminal is non-blocking again, as found" grep -qx non-blocking "$flags"

# Asked to end while the terminal takes nothing: the program does not wait
# for it past about a second, and is gone. What the terminal had not taken
# of the screen is dropped, so that once it reads again it gets the restore:
# the normal screen, the cursor shown, the keypad as found.
qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "again: the calendar is drawn" qx_wait_for "November 1993"
calendar=$(pgrep -P "$(qx_pid)")
server=$(_qx_tmux display -p '#{pid}')
kill -STOP "$server"
qx_fill_terminal "$calendar"
kill -TERM "$calendar"
gone() {
  for ((i = 0; i < 40; i++)); do
    kill -0 "$calendar" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
ended=0
gone || ended=$?
# Before any report: that reads the screen from the server.
kill -CONT "$server"
qx_check "SIGTERM ends it within 2 s while the terminal reads nothing" test "$ended" = 0
# Within ten seconds: a tmux server just continued on a busy machine takes
# its time to read what piled up.
normal_screen() {
  for ((i = 0; i < 200; i++)); do
    [[ "$(_qx_tmux display -p -t qx '#{alternate_on}')" == 0 ]] && return 0
    sleep 0.05
  done
  return 1
}
qx_check "once the terminal reads again, the normal screen" normal_screen
qx_expect_state 0 1
qx_expect_keypad 0

qx_done
