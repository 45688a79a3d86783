#!/usr/bin/env bash
# A terminal that reads nothing, its open file blocking as a terminal's
# ordinarily is (tmux stopped here; a stalled ssh session or a frozen emulator
# is the same to the calendar): a termination signal or a hang-up still ends
# the calendar within about a second, though it waits in a write when the
# signal comes, and a crash cannot hold it in its restore either. Once the
# terminal reads again it is back as it was: the normal screen, the cursor
# shown, the keypad as found.
source "$(dirname "$0")/harness.sh" "$1"

server=
# A stopped server would never answer the cleanup's kill-server.
trap '[[ -n $server ]] && kill -CONT "$server" 2>/dev/null; _qx_cleanup' EXIT

# The system call a process waits in: 1 is write.
in_write() {
  for ((i = 0; i < 60; i++)); do
    [[ "$(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null)" == 1 ]] && return 0
    sleep 0.05
  done
  return 1
}
gone() {
  for ((i = 0; i < 40; i++)); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  return 1
}
normal_screen() {
  for ((i = 0; i < 60; i++)); do
    [[ "$(_qx_tmux display -p -t qx '#{alternate_on}')" == 0 ]] && return 0
    sleep 0.05
  done
  return 1
}

# The signal, and the status the calendar ends with.
for case in TERM:0 HUP:0 SEGV:139; do
  sig=${case%:*}
  qx_start --start="1993-11-11 09:00:00" --sound=none
  qx_check "SIG$sig: the calendar is drawn" qx_wait_for "November 1993"
  calendar=$(qx_pid)
  server=$(_qx_tmux display -p '#{pid}')
  kill -STOP "$server"
  qx_fill_terminal "$calendar"
  qx_check "SIG$sig: the calendar waits in a write" in_write "$calendar"
  kill -"$sig" "$calendar"
  ended=0
  gone "$calendar" || ended=$?
  # Before any report: that reads the screen from the server.
  kill -CONT "$server"
  server=
  qx_check "SIG$sig ends it within 2 s while the terminal reads nothing" test "$ended" = 0
  qx_check "SIG$sig: once the terminal reads again, the normal screen" normal_screen
  qx_expect_state 0 1
  qx_expect_keypad 0
  qx_check "SIG$sig: the calendar has ended" qx_wait_exit
  qx_expect_exit_status "${case#*:}"
done

qx_done
