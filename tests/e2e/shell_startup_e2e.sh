#!/usr/bin/env bash
# The Ctrl-F10 shell gets its start-up commands (the user's own start-up
# files, and EXIT as a word) without a file that could outlive it: the
# calendar killed while the shell runs leaves nothing in $TMPDIR, and the
# shell's own commands do not inherit what it read them from.
source "$(dirname "$0")/harness.sh" "$1"

for shell in /bin/bash /bin/sh; do
  [[ -x $shell ]] || continue
  name=$(basename "$shell")
  tmp=$QX_TMP/tmp-$name home=$QX_TMP/home-$name out=$QX_TMP/out-$name
  mkdir -p "$tmp" "$home" "$out"
  echo "echo users-own >'$out/rc'" >"$home/.bashrc"
  echo "echo users-own >'$out/rc'" >"$home/.shinit"
  QX_ENV=(SHELL="$shell" TMPDIR="$tmp" HOME="$home" ENV="$home/.shinit" PS1='$ ')
  qx_start --sound=none --start="1993-01-15 10:00:00"
  qx_check "$name: the calendar shows" qx_wait_for "QX-Morlan"
  qx_keys C-F10
  qx_check "$name: the shell runs" qx_wait_for "Type EXIT to Return" 3
  qx_tmux send-keys -t qx -l "ls -A \"\$TMPDIR\" >'$out/during'; ls -l /proc/\$\$/fd >'$out/fds'; alias EXIT >'$out/alias'"
  qx_keys Enter
  qx_check "$name: the shell answered" qx_wait_for_log "$out/alias" . 3
  qx_check "$name: the user's own start-up file ran" grep -qx users-own "$out/rc"
  qx_check "$name: EXIT is known" grep -q exit "$out/alias"
  qx_check "$name: nothing in \$TMPDIR while the shell runs" test ! -s "$out/during"
  qx_check "$name: the shell holds no descriptor of its start-up commands" \
    bash -c "! grep -q qxcal-shell '$out/fds'"
  kill -KILL "$(qx_pid)"
  sleep 0.3
  qx_check "$name: nothing left in \$TMPDIR after a kill -9" \
    bash -c "[[ -z \$(ls -A '$tmp') ]]"
  qx_stop
done

qx_done
