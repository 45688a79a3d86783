#!/usr/bin/env bash
# Keys as the terminal's own terminfo entry names them, and keypad-transmit
# mode: st's Del and Ins in both of its modes, an entry whose strings differ
# from the usual ones (FreeBSD's console), and the mode on while the program
# runs and off after Esc, a signal, a crash and around the shell.
source "$(dirname "$0")/harness.sh" "$1"

# The names of the keys qxcal decoded from one raw byte string.
decoded() {
  : >"$QX_KEY_LOG"
  # shellcheck disable=SC2046
  qx_bytes $(sed 's/../& /g' <<<"$1")
  qx_wait_for_log "$QX_KEY_LOG" . 2
  tr '\n' ' ' <"$QX_KEY_LOG" | sed 's/ $//'
}

expect_keys() {
  local what=$1 hex=$2 want=$3 got
  got=$(decoded "$hex")
  [[ "$got" == "$want" ]] && _qx_ok || qx_fail "$what: bytes $hex arrived as '$got', not '$want'"
}

has_entry() { infocmp "$1" >/dev/null 2>&1; }

QX_ENV=(QXCAL_TEST_SCREEN=1)

# --- st: Del and Ins outside and inside keypad-transmit mode -----------------
# tmux-256color has no entry of st's; the decoder still knows st's strings.
terms=(tmux-256color)
if has_entry st-256color; then terms+=(st-256color); else echo "no st-256color entry: skipped"; fi
for term in "${terms[@]}"; do
  QX_TERM=$term
  qx_start --sound=none
  qx_check "$term: the test screen shows" qx_wait_for "qxcal terminal test screen"
  qx_expect_keypad 1
  expect_keys "$term, st outside keypad mode" 1b5b50 "Del"
  expect_keys "$term, st outside keypad mode" 1b5b3468 "Ins"
  expect_keys "$term, st in keypad mode" 1b5b337e "Del"
  expect_keys "$term, st in keypad mode" 1b5b327e "Ins"
  expect_keys "$term, st's Home and End" 1b5b317e1b5b347e "Home End"
  expect_keys "$term, st's Ctrl-F5" 1b5b31353b357e "Ctrl-F5"
  qx_keys Escape
  qx_check "$term: Esc ends it" qx_wait_exit
  qx_expect_exit_status 0
  qx_expect_keypad 0
done
QX_TERM=tmux-256color

# --- an entry that says otherwise wins over the built-in table ---------------
# FreeBSD's console sends ESC [ M for F1 and ESC [ P for F4 (st's Del).
if has_entry cons25; then
  QX_TERM=cons25
  qx_start --sound=none
  qx_check "cons25: the test screen shows" qx_wait_for "qxcal terminal test screen"
  expect_keys "cons25 F1" 1b5b4d "F1"
  expect_keys "cons25 F4" 1b5b50 "F4"
  expect_keys "cons25 Shift-F3" 1b5b61 "Shift-F3"
  expect_keys "cons25 Ctrl-F1" 1b5b6b "Ctrl-F1"
  expect_keys "cons25 Alt-F1, as ESC before F1" 1b1b5b4d "Alt-F1"
  expect_keys "a key cons25 leaves out" 1b5b32313b357e "Ctrl-F10"
  qx_keys Escape
  qx_check "cons25: Esc ends it" qx_wait_exit
  QX_TERM=tmux-256color
else
  echo "no cons25 entry: skipped"
fi

# --- keypad-transmit mode off after a signal and after a crash ---------------
for sig in TERM HUP SEGV; do
  qx_start --sound=none
  qx_wait_for "qxcal terminal test screen"
  qx_expect_keypad 1
  qx_signal "$sig"
  qx_check "$sig: the program ends" qx_wait_exit
  if [[ $sig == SEGV ]]; then qx_expect_exit_status 139; else qx_expect_exit_status 0; fi
  qx_expect_keypad 0
  qx_expect_state 0 1
done

# --- and while the shell has the terminal ------------------------------------
QX_ENV=()
qx_start --start="1993-01-15 10:00:00" --sound=none
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
qx_expect_keypad 1
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
qx_expect_keypad 0
_qx_tmux send-keys -t qx -l "exit"
_qx_tmux send-keys -t qx Enter
# The shell's own line names the calendar too: wait for the full screen.
qx_check "back in the calendar" qx_wait_gone "Type EXIT to Return" 3
qx_expect_keypad 1
qx_keys Escape
qx_check "Esc ends the program" qx_wait_exit
qx_expect_keypad 0

qx_done
