#!/usr/bin/env bash
# The real program against an unlucky machine and a careless or hostile user:
# output that cannot be written, terminals it cannot draw on, logs that are
# pipes nobody reads, a working directory without a usable name, and a clock
# it must not move. Each case ends with a clear message or runs on; none may
# hang, harm the machine or lose what was there.
source "$(dirname "$0")/harness.sh" "$1"

# A message longer than a row wraps; this reads the rows joined.
says() {
  if qx_tmux capture-pane -p -J -t qx | grep -qF -- "$1"; then _qx_ok; else _qx_report "the screen lacks '$1'"; fi
}

# --- standard output that cannot be written -----------------------------------
for option in --help --version; do
  "$QX_BIN" "$option" >/dev/full 2>"$QX_TMP/err"
  qx_check "$option to a full device: status 1" test $? -eq 1
  qx_check "$option to a full device: a message" grep -q "^qxcal: .*standard output" "$QX_TMP/err"
done

# --- --clock=system on a machine outside the calendar's years ----------------
# Refused before anything is set, with the reason and the way that works.
# The program runs without the right to set the clock, so that whatever it
# does this machine's clock cannot move.
real_bin=$QX_BIN
if [[ $(id -u) == 0 ]]; then
  printf '#!/bin/sh\nexec setpriv --inh-caps=-sys_time --bounding-set=-sys_time "%s" "$@"\n' \
    "$QX_BIN" >"$QX_TMP/no-clock-right"
  chmod +x "$QX_TMP/no-clock-right"
  QX_BIN=$QX_TMP/no-clock-right
fi
year=$(date +%Y)
before=$(date +%s)
clock_cases=(
  "--clock=system|the machine's clock is in $year, and the calendar shows only 1992 to 1999"
  "--clock=system --start=1995-06-01|the machine's clock is in $year"
)
if ((year >= 1992 && year <= 1999)); then
  clock_cases=(
    "--clock=system|this process may not set the machine's clock"
    "--clock=system --start=2026-01-01|--start is in 2026, and the calendar shows only"
  )
fi
for case in "${clock_cases[@]}"; do
  read -ra args <<<"${case%%|*}"
  qx_start --sound=none "${args[@]}"
  qx_check "${case%%|*}: refused" qx_wait_exit
  qx_expect_exit_status 2
  says "qxcal: --clock=system: ${case#*|}"
done
qx_start --sound=none --clock=system
says "The program's own clock (--clock=program, the default) shows the same calendar without touching the machine; nothing was changed"
after=$(date +%s)
qx_check "the machine's clock went on as it was" test $((after - before)) -ge 0 -a $((after - before)) -lt 120
QX_BIN=$real_bin

# --- the working directory after the shell ------------------------------------
# Started in a directory whose name ends in a blank, or in one that has been
# removed, the calendar comes back from the shell to that very directory, so
# a relative --config-dir still means the same place (before, it was /).
QX_ENV=(SHELL=/bin/sh)
real_bin=$QX_BIN
mkdir "$QX_TMP/blank " "$QX_TMP/removed"
settings=qxcal-e2e-settings-$$
for start in "blank " removed; do
  printf '#!/bin/sh\ncd "%s" || exit 9\n[ "%s" = removed ] && rmdir "$PWD"\nexec "%s" "$@"\n' \
    "$QX_TMP/$start" "$start" "$real_bin" >"$QX_TMP/in-dir"
  chmod +x "$QX_TMP/in-dir"
  QX_BIN=$QX_TMP/in-dir
  qx_start --start="1993-11-11 09:00:00" --sound=none --config-dir="$settings"
  qx_wait_for "November 1993"
  cwd_before=$(stat -L -c %d:%i "/proc/$(qx_pid)/cwd")
  qx_keys C-F10
  qx_check "'$start': the shell runs" qx_wait_for "Type EXIT to Return"
  qx_type "EXIT"
  qx_keys Enter
  qx_check "'$start': the calendar is back" qx_wait_for "November 1993"
  qx_check "'$start': the program is in its directory again" \
    test "$(stat -L -c %d:%i "/proc/$(qx_pid)/cwd")" == "$cwd_before"
  qx_keys C-F5
  qx_wait_for "Title:"
  qx_type "here"
  qx_keys Enter
  qx_wait_for "Save Title Heading?"
  qx_keys Enter
  qx_check "'$start': the heading shows" qx_wait_for "Here"
  qx_keys Escape
  qx_wait_exit
done
qx_check "the save went where the relative --config-dir says" \
  test -f "$QX_TMP/blank /$settings/!CAL\$.\$\$\$"
qx_check "nothing was saved at the root" test ! -e "/$settings"
rm -rf "/$settings"
QX_BIN=$real_bin
QX_ENV=()

# --- a save that fails leaves the settings file as it was -------------------
# No file may grow (a stand-in for a full disk that works as root too): the
# save fails, the notice says so, and the file keeps its contents and the
# mode it was found with (before, it was made read-only).
printf '#!/bin/bash\ntrap "" XFSZ\nulimit -f 0\nexec "%s" "$@"\n' "$QX_BIN" >"$QX_TMP/no-growth"
chmod +x "$QX_TMP/no-growth"
real_bin=$QX_BIN
QX_BIN=$QX_TMP/no-growth
for mode in 644 600 444; do
  mkdir -p "$QX_TMP/kept$mode"
  settings="$QX_TMP/kept$mode/!CAL\$.\$\$\$"
  printf 'Kept Heading%28s\0\324\357G' '' >"$settings"
  chmod "$mode" "$settings"
  qx_start --start="1993-11-16 09:00:00" --sound=none --config-dir="$QX_TMP/kept$mode"
  qx_wait_for "Kept Heading"
  qx_keys C-F5
  qx_wait_for "Title:"
  qx_type "lost"
  qx_keys Enter
  qx_wait_for "Save Title Heading?"
  qx_keys Enter
  qx_check "mode $mode: the notice says the save failed" qx_wait_for "Title Heading could not be Saved!"
  qx_check "mode $mode: the mode is as it was" test "$(stat -c %a "$settings")" = "$mode"
  qx_check "mode $mode: the contents are as they were" test "$(head -c 12 "$settings")" = "Kept Heading"
  qx_keys Escape
  qx_wait_exit
done
QX_BIN=$real_bin

# --- terminals it cannot draw on: refused before anything is drawn ------------
# dumb has no cursor addressing at all; the other has no description.
for term in dumb no-such-terminal; do
  QX_TERM=$term
  qx_start --sound=none
  qx_check "TERM=$term: refused" qx_wait_exit
  qx_expect_exit_status 1
  qx_expect_screen_has "qxcal: cannot use this terminal (TERM=$term)"
done
QX_TERM=tmux-256color

# --- logs that are pipes -------------------------------------------------------
# A FIFO that nobody reads is refused at once, with a message; before, the
# program waited for a reader forever before it took the screen.
mkfifo "$QX_TMP/unread"
qx_start --sound=none --sound-log="$QX_TMP/unread"
qx_check "sound log, a FIFO without a reader: refused" qx_wait_exit
qx_expect_exit_status 2
says "qxcal: cannot open the sound log $QX_TMP/unread: it is a pipe that no process reads"
QX_ENV=(QXCAL_KEY_LOG="$QX_TMP/unread")
qx_start --sound=none
qx_check "key log, a FIFO without a reader: refused" qx_wait_exit
qx_expect_exit_status 2
says "qxcal: cannot open the key log $QX_TMP/unread (QXCAL_KEY_LOG): it is a pipe"

# A reader that stops reading: the smallest pipe the kernel allows fills
# after some 2,000 keys, and the calendar runs on. Once the reader reads
# again, every key is in the log or in the count of its last line.
mkfifo "$QX_TMP/stalled"
timeout 60 python3 - "$QX_TMP/stalled" "$QX_TMP/drain" "$QX_TMP/stalled.out" <<'PY' &
import fcntl, os, sys, time
fifo, go, out = sys.argv[1:]
fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
fcntl.fcntl(fd, 1031, 4096)  # F_SETPIPE_SZ
open(out + ".ready", "w").close()
while not os.path.exists(go):
    time.sleep(0.05)
os.set_blocking(fd, True)
with open(out, "wb") as f:
    while chunk := os.read(fd, 65536):
        f.write(chunk)
PY
reader=$!
for ((i = 0; i < 100; i++)); do [[ -e "$QX_TMP/stalled.out.ready" ]] && break; sleep 0.05; done
QX_ENV=(QXCAL_TEST_SCREEN=1 QXCAL_KEY_LOG="$QX_TMP/stalled")
qx_start --sound=none
qx_check "stalled key log: the test screen shows" qx_wait_for "qxcal terminal test screen"
flood=$(printf 'a%.0s' {1..3000})
qx_tmux send-keys -t qx -l -- "$flood"
qx_keys F5
qx_check "stalled key log: keys are still read" qx_wait_text 22 3 "Last key: F5 " 10
touch "$QX_TMP/drain"
for ((i = 0; i < 100; i++)); do [[ -s "$QX_TMP/stalled.out" ]] && break; sleep 0.05; done
qx_keys Escape
qx_check "stalled key log: Esc ends the program" qx_wait_exit
qx_expect_exit_status 0
wait "$reader"
last=$(tail -1 "$QX_TMP/stalled.out")
dropped=$(sed -n 's/^qxcal: \([0-9]*\) lines dropped; the log could not take them in time$/\1/p' <<<"$last")
qx_check "stalled key log: the last line counts the dropped lines ('$last')" test -n "$dropped"
kept=$(grep -cxE 'a|F5|Esc' "$QX_TMP/stalled.out")
qx_check "stalled key log: $kept kept and $dropped dropped make 3002" test $((kept + dropped)) -eq 3002
QX_ENV=()

qx_done
