#!/usr/bin/env bash
# The terminal platform in tmux: the screen with its colours, blink and box
# characters, every key the calendar knows as several terminals send it, the
# size notice, and a terminal put back as it was after Esc and after signals.
# Uses the platform's test screen, so it does not depend on the calendar.
source "$(dirname "$0")/harness.sh" "$1"

# --- outside a terminal, and the command line -------------------------------
"$QX_BIN" --sound=none </dev/null >/dev/null 2>"$QX_TMP/err"
qx_check "not on a terminal: status 1" test $? -eq 1
qx_check "not on a terminal: a message" grep -q "terminal" "$QX_TMP/err"
for bad in --no-such-option -x --sound=loud --start; do
  "$QX_BIN" "$bad" </dev/null >"$QX_TMP/out" 2>"$QX_TMP/err"
  qx_check "$bad: status 2" test $? -eq 2
  qx_check "$bad: two lines on stderr" test "$(wc -l <"$QX_TMP/err")" -eq 2
  qx_check "$bad: what is wrong" grep -q "^qxcal: ..*" <(head -1 "$QX_TMP/err")
  qx_check "$bad: where to look" test "$(tail -1 "$QX_TMP/err")" = "Try 'qxcal --help'."
  qx_check "$bad: nothing on stdout" test ! -s "$QX_TMP/out"
done
for help in --help -h --he; do
  qx_check "$help: status 0" "$QX_BIN" "$help"
  qx_check "$help: usage on stdout" bash -c "'$QX_BIN' $help | grep -q '^Usage: qxcal'"
done
qx_check "--help: the text of tests/golden/help.txt" \
  diff -u "$QX_HERE/../golden/help.txt" <("$QX_BIN" --help)
for version in --version -V; do
  qx_check "$version names the program" bash -c "'$QX_BIN' $version | grep -q '^qxcal [0-9]'"
done

QX_ENV=(QXCAL_TEST_SCREEN=1)

# --- the screen --------------------------------------------------------------
for term in tmux-256color screen-256color xterm-256color xterm linux; do
  QX_TERM=$term
  qx_start --sound=none
  qx_check "$term: the test screen shows" qx_wait_for "qxcal terminal test screen"
  # The Linux console has no alternate screen; xterm and linux have 8 colours.
  if [[ $term == linux ]]; then qx_expect_state 0 0; else qx_expect_state 1 0; fi
  qx_expect_text 19 3 "╒═╕ ┌─┐ │ ╘═╛ └─┘ → ←"
  # Row 2 + fg, column 3 + 4 x bg holds fg's number in fg on bg.
  qx_expect_colors 17 8 15 1     # white on blue
  qx_expect_colors 6 12 4 2      # red on green
  qx_expect_colors 16 24 14 5    # yellow on magenta
  qx_expect_colors 10 32 8 7     # dark grey on grey
  qx_expect_colors 20 3 14 1 blink
  qx_expect_colors 20 9 0 7 blink
done
QX_TERM=tmux-256color

# --- keys: tmux's names and other terminals' raw bytes -----------------------
named_keys=(
  "a a" "Z Z" "Enter Enter" "Tab Tab" "BSpace Backspace" "C-c Ctrl-C" "C-z Ctrl-Z"
  "F1 F1" "F2 F2" "F5 F5" "F7 F7" "F8 F8" "F10 F10" "F11 F11" "F12 F12"
  "S-F1 Shift-F1" "C-F5 Ctrl-F5" "C-F10 Ctrl-F10" "M-F1 Alt-F1"
  "Up Up" "Down Down" "Left Left" "Right Right" "Home Home" "End End"
  "PPage PgUp" "NPage PgDn" "IC Ins" "DC Del"
  "M-a Alt-A" "M-c Alt-C" "M-d Alt-D" "M-j Alt-J" "M-o Alt-O" "M-s Alt-S" "M-t Alt-T" "M-x Alt-X"
)
raw_keys=(
  "1b5b31355e Ctrl-F5"          # rxvt
  "1b5b32315e Ctrl-F10"         # rxvt
  "1b1b5b31317e Alt-F1"         # rxvt
  "1b5b31317e F1"               # rxvt
  "1b4f313b3350 Alt-F1"         # old VTE
  "1b5b5b41 F1"                 # Linux console
  "1b5b377e Home" "1b5b387e End"  # rxvt
  "1b5b48 Home" "1b5b46 End"    # xterm before keypad mode
  "1b4f48 Home" "1b4f46 End"    # xterm, VTE, kitty, alacritty
  "c3a1 Char-160"               # xterm's 8-bit Alt-a: one key, never two
  "c3a9 Char-130"               # é
  "e282ac Unknown"              # € has no code page 437 code
  "1b5b31323b343052 Unknown"    # a cursor position report
  "1b5b39397e Unknown"          # no such key
)
for term in tmux-256color screen-256color; do
  QX_TERM=$term
  qx_start --sound=none
  qx_wait_for "qxcal terminal test screen"
  for entry in "${named_keys[@]}"; do
    read -r send want <<<"$entry"
    : >"$QX_KEY_LOG"
    qx_keys "$send"
    qx_wait_for_log "$QX_KEY_LOG" . 2
    got=$(tr '\n' ' ' <"$QX_KEY_LOG")
    [[ "$got" == "$want " ]] && _qx_ok || qx_fail "$term: send-keys $send arrived as '$got', not '$want'"
  done
  for entry in "${raw_keys[@]}"; do
    read -r hex want <<<"$entry"
    : >"$QX_KEY_LOG"
    # shellcheck disable=SC2046
    qx_bytes $(sed 's/../& /g' <<<"$hex")
    qx_wait_for_log "$QX_KEY_LOG" . 2
    got=$(tr '\n' ' ' <"$QX_KEY_LOG")
    [[ "$got" == "$want " ]] && _qx_ok || qx_fail "$term: bytes $hex arrived as '$got', not '$want'"
  done
  # Esc then a letter in two presses is two keys, not Alt with the letter.
  : >"$QX_KEY_LOG"
  qx_keys T
  qx_check "$term: a tone is logged" qx_wait_for_log "$QX_SOUND_LOG" '^[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2} tone 440 9$'
done
QX_TERM=tmux-256color

# --- leaving: Esc and signals put the terminal back --------------------------
for how in Escape TERM HUP INT; do
  qx_start --sound=none
  qx_wait_for "qxcal terminal test screen"
  if [[ $how == Escape ]]; then qx_keys Escape; else qx_signal "$how"; fi
  qx_check "$how: the program ends" qx_wait_exit
  qx_expect_exit_status 0
  qx_expect_state 0 1
  qx_expect_text 1 1 "qxcal test screen ended"
  qx_expect_colors 1 1 0 7
  qx_expect_colors 2 1 15 1
done

# --- xterm's meta-sends-escape: on while running, off again at the end -------
# Every byte qxcal writes is recorded; it starts only once the recording runs.
qx_stop
QX_SERVER=qx$$-meta
raw=$QX_TMP/meta.raw
_qx_tmux -f /dev/null new-session -d -x 80 -y 25 -s qx -- sh -c \
  'while [ ! -e "$0.go" ]; do sleep 0.05; done
   env TERM=tmux-256color LANG=C.UTF-8 QXCAL_TEST_SCREEN=1 "$1" --sound=none --config-dir="$0.cfg"
   exec sleep 86400' "$raw" "$QX_BIN"
_qx_tmux pipe-pane -t qx -o "cat >>'$raw'"
touch "$raw.go"
last_meta_mode() { grep -ao $'\e\\[?1036[hl]' "$raw" | tail -1 | tail -c 2; }
meta_mode_is() {
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(last_meta_mode)" == "$1" ]] && return 0
    sleep 0.05
  done
  return 1
}
qx_check "meta: the test screen shows" qx_wait_for "qxcal terminal test screen"
qx_check "meta-sends-escape is on while the program runs" meta_mode_is h
qx_keys Escape
qx_check "meta: the program ends" qx_wait_for "qxcal test screen ended"
qx_check "meta-sends-escape is off after it" meta_mode_is l

# The Linux console has no normal screen to come back: the picture is cleared.
QX_TERM=linux
qx_start --sound=none
qx_wait_for "qxcal terminal test screen"
qx_keys Escape
qx_check "linux: the program ends" qx_wait_exit
qx_expect_text 1 1 "qxcal test screen ended"
qx_check "linux: the test screen is gone" qx_wait_gone "qxcal terminal test screen" 0
QX_TERM=tmux-256color

# --- window size: a notice when small, centred when large --------------------
QX_WIDTH=60 QX_HEIGHT=20
qx_start --sound=none
qx_check "small window: the notice names both sizes" qx_wait_for "needs 80 x 25; this terminal is 60 x 20"
qx_resize 80 25
qx_check "back to 80 x 25: the screen returns" qx_wait_for "qxcal terminal test screen"
qx_expect_text 1 1 " qxcal terminal test screen "
qx_resize 100 31
qx_check "100 x 31: the screen centred" qx_wait_text 4 11 " qxcal terminal test screen "
qx_expect_colors 23 13 14 1 blink
QX_WIDTH=80 QX_HEIGHT=25

# --- a locale that is not UTF-8: ASCII stand-ins ----------------------------
QX_LANG=C
qx_start --sound=none
qx_wait_for "qxcal terminal test screen"
qx_expect_text 19 3 "+=+ +-+ | +=+ +-+ > <"
QX_LANG=C.UTF-8

qx_done
