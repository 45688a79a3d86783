#!/usr/bin/env bash
# A sound device that blocks where ALSA promises it will not: the default
# device set, in the user's own .asoundrc, to a file plugin writing into a
# FIFO nobody reads, so opening it never returns. The calendar still ends at
# Esc and at a termination signal, and --sound=alsa refuses it with the
# reason rather than hanging on a blank screen.
source "$(dirname "$0")/harness.sh" "$1"

home=$QX_TMP/home
mkdir -p "$home"
mkfifo "$QX_TMP/nobody-reads"
cat >"$home/.asoundrc" <<CONF
pcm.!default { type file slave.pcm "null" file "$QX_TMP/nobody-reads" format "raw" }
CONF
QX_ENV=(HOME="$home")

# The process itself, not only the screen: the banner comes before the end.
gone_within() {
  local pid=$1 seconds=$2 i
  for ((i = 0; i < seconds * 20; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  ! kill -0 "$pid" 2>/dev/null
}
expect_gone() {
  if gone_within "$2" 2; then
    qx_check "$1" true
  else
    qx_fail "$1"
    kill -KILL "$2"
  fi
}

for ending in Escape TERM HUP; do
  qx_start --start="1993-01-15 10:00:00"
  qx_check "$ending: the calendar shows" qx_wait_for "QX-Morlan"
  qx_keys q  # a refused key: the first tone opens the device
  qx_check "$ending: the tone is logged" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
  sleep 0.5
  pid=$(qx_pid)
  if [[ $ending == Escape ]]; then
    qx_keys Escape
  else
    qx_signal "$ending"
  fi
  expect_gone "$ending: the process is gone within two seconds" "$pid"
  qx_check "$ending: the terminal given back" qx_wait_for "Thank you" 1
  [[ $ending == Escape ]] && qx_expect_exit_status 0
done

# Keys still work while the device hangs: the calendar goes on, silent.
qx_start --start="1993-01-15 10:00:00"
qx_check "auto: the calendar shows" qx_wait_for "QX-Morlan"
qx_keys q
sleep 2.5  # past the time the device has to answer
qx_keys Right
qx_check "auto: the calendar still takes keys" qx_wait_text 4 5 " 02-15-93 " 2
pid=$(qx_pid)
qx_keys Escape
expect_gone "auto: ends within two seconds of Esc" "$pid"

qx_start --sound=alsa
if ! qx_wait_exit 5; then
  qx_fail "--sound=alsa: not refused within five seconds"
  kill -KILL "$(qx_pid)"
fi
qx_expect_exit_status 2
qx_check "--sound=alsa: the message says why" \
  bash -c "tmux -L '$QX_SERVER' capture-pane -J -p -t qx | grep -qF 'did not answer within 2 s'"

qx_done
