#!/usr/bin/env bash
# The Ctrl-F10 shell gets its start-up commands (the user's own start-up
# files, and EXIT as a word) without a file that could outlive it: the
# calendar killed while the shell runs leaves nothing in $TMPDIR, and the
# shell's own commands do not inherit what it read them from. The user's ENV
# is read as the shell itself would expand it and is what shells started
# from it see.
source "$(dirname "$0")/harness.sh" "$1"

for shell in /bin/bash /bin/sh; do
  [[ -x $shell ]] || continue
  name=$(basename "$shell")
  tmp=$QX_TMP/tmp-$name home=$QX_TMP/home-$name out=$QX_TMP/out-$name
  mkdir -p "$tmp" "$home" "$out"
  echo "echo users-own >'$out/rc'" >"$home/.bashrc"
  echo "echo users-own >'$out/rc'" >"$home/.shinit"
  # ENV written the POSIX way, for the shell to expand.
  QX_ENV=(SHELL="$shell" TMPDIR="$tmp" HOME="$home" ENV='$HOME/.shinit' PS1='$ ')
  qx_start --sound=none --start="1993-01-15 10:00:00"
  qx_check "$name: the calendar shows" qx_wait_for "QX-Morlan"
  qx_keys C-F10
  qx_check "$name: the shell runs" qx_wait_for "Type EXIT to Return" 3
  qx_tmux send-keys -t qx -l "ls -A \"\$TMPDIR\" >'$out/during'; ls -l /proc/\$\$/fd >'$out/fds'; sh -c 'printf %s \"\$ENV\"' >'$out/nested'; alias EXIT >'$out/alias'"
  qx_keys Enter
  qx_check "$name: the shell answered" qx_wait_for_log "$out/alias" . 10
  qx_check "$name: the user's own start-up file ran" grep -qx users-own "$out/rc"
  qx_check "$name: EXIT is known" grep -q exit "$out/alias"
  qx_check "$name: a shell started from it sees the user's own ENV" \
    test "$(cat "$out/nested")" == '$HOME/.shinit'
  qx_check "$name: nothing in \$TMPDIR while the shell runs" test ! -s "$out/during"
  qx_check "$name: the shell holds no descriptor of its start-up commands" \
    bash -c "! grep -q qxcal-shell '$out/fds'"
  kill -KILL "$(qx_pid)"
  sleep 0.3
  qx_check "$name: nothing left in \$TMPDIR after a kill -9" \
    bash -c "[[ -z \$(ls -A '$tmp') ]]"
  qx_stop
done

# With the sound device open (a tone sounded, the device still held) the
# shell gets the terminal's three descriptors and nothing of the calendar's
# or its sound library's: here ALSA's default is a file plugin writing into
# a FIFO that is read, so the device opens and stays open. A descriptor the
# shell opens for itself (its terminal, moved to 10 or above) is its own.
mkfifo "$QX_TMP/tones"
cat <>"$QX_TMP/tones" >/dev/null &  # reading and writing: never at its end
reader=$!
# The descriptors of `ls -l /proc/PID/fd` that are neither 0-2 nor the
# shell's own terminal, printed as "N -> TARGET".
foreign_descriptors() {
  sed -nE 's/.* ([0-9]+) -> (.*)$/\1 \2/p' "$1" | while read -r fd target; do
    ((fd <= 2)) && continue
    ((fd >= 10)) && [[ $target == /dev/pts/* || $target == /dev/tty* ]] && continue
    echo "$fd -> $target"
  done
}
only_its_own() {
  local foreign
  foreign=$(foreign_descriptors "$1")
  [[ -z $foreign ]] || { echo "inherited: $foreign" >&2; return 1; }
}
for shell in /bin/bash /bin/sh; do
  [[ -x $shell ]] || continue
  name=$(basename "$shell")-sound
  home=$QX_TMP/home-$name out=$QX_TMP/out-$name
  mkdir -p "$home" "$out"
  cat >"$home/.asoundrc" <<CONF
pcm.!default { type file slave.pcm "null" file "$QX_TMP/tones" format "raw" }
CONF
  QX_ENV=(SHELL="$shell" HOME="$home" PS1='$ ')
  qx_start --start="1993-01-15 10:00:00"
  qx_check "$name: the calendar shows" qx_wait_for "QX-Morlan"
  qx_keys q  # a refused key: a low tone opens the device
  qx_check "$name: the tone is logged" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
  qx_keys C-F10  # within the second the device is held open
  qx_check "$name: the shell runs" qx_wait_for "Type EXIT to Return" 3
  qx_tmux send-keys -t qx -l "ls -l /proc/\$\$/fd >'$out/fds'; echo done >'$out/done'"
  qx_keys Enter
  qx_check "$name: the shell answered" qx_wait_for_log "$out/done" . 10
  qx_check "$name: the shell holds only 0, 1, 2 and its own terminal" \
    only_its_own "$out/fds"
  qx_keys E X I T Enter
  qx_stop
done
kill "$reader" 2>/dev/null

qx_done
