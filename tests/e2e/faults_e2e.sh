#!/usr/bin/env bash
# The real program against an unlucky machine and a careless or hostile user:
# output that cannot be written, terminals it cannot draw on, logs that are
# pipes nobody reads, a working directory without a usable name, and a clock
# it must not move. Each case ends with a clear message or runs on; none may
# hang, harm the machine or lose what was there.
source "$(dirname "$0")/harness.sh" "$1"

# --- standard output that cannot be written -----------------------------------
for option in --help --version; do
  "$QX_BIN" "$option" >/dev/full 2>"$QX_TMP/err"
  qx_check "$option to a full device: status 1" test $? -eq 1
  qx_check "$option to a full device: a message" grep -q "^qxcal: .*standard output" "$QX_TMP/err"
done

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

qx_done
