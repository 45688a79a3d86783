#!/usr/bin/env bash
# Started with standard error closed (2>&-), the calendar opens none of its
# own files in its place: the key log stays the key log, and the Ctrl-F10
# shell's prompt and errors go nowhere, as they would go for any program
# started so. Help asked for with standard output closed still fails, saying
# why.
source "$(dirname "$0")/harness.sh" "$1"

real=$QX_BIN
cat >"$QX_TMP/closed-stderr" <<WRAPPER
#!/bin/sh
exec "$real" "\$@" 2>&-
WRAPPER
chmod +x "$QX_TMP/closed-stderr"
QX_BIN=$QX_TMP/closed-stderr

qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "the calendar is drawn" qx_wait_for "November 1993"
errors=$(readlink "/proc/$(qx_pid)/fd/2")
qx_check "standard error is /dev/null, not '$errors'" test "$errors" = /dev/null
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
_qx_tmux send-keys -t qx -l "ls /qx-no-such-file; readlink /proc/\$\$/fd/2 >$QX_TMP/shell-errors; exit"
_qx_tmux send-keys -t qx Enter
qx_check "back in the calendar" qx_wait_gone "Type EXIT to Return" 3
qx_keys Escape
qx_check "Esc ends it" qx_wait_exit
qx_expect_exit_status 0
qx_check "the shell's standard error is /dev/null too" grep -qx /dev/null "$QX_TMP/shell-errors"
for log in "$QX_KEY_LOG" "$QX_SOUND_LOG"; do
  qx_check "the shell wrote nothing into $(basename "$log")" \
    bash -c '! grep -q -e qx-no-such-file -e "#" "$1"' _ "$log"
done

status=0
"$real" --help >&- 2>"$QX_TMP/help-errors" || status=$?
qx_check "--help into a closed output fails with status 1, not $status" test "$status" = 1
qx_check "and says so" grep -q "cannot write to standard output" "$QX_TMP/help-errors"

qx_done
