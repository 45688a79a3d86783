# End-to-end harness: runs the real qxcal in a private tmux server at 80 x 25,
# types keys into it and reads the screen back with its colours.
#
# A test is a bash script tests/e2e/NAME_e2e.sh; ctest runs it with the path
# of build/qxcal as $1. It sources this file and uses the functions below:
#
#   source "$(dirname "$0")/harness.sh" "$1"
#   qx_start --start="1993-01-15 10:00:00"      # options and argument for qxcal
#   qx_wait_for "QX-Morlan"                     # until the text is on screen
#   qx_keys Right                               # tmux key names, one at a time
#   qx_expect_text 4 5 " 02-15-93 "             # row, column (1-based), text
#   qx_expect_colors 4 5 0 7                    # PC colours fg bg [blink]
#   qx_keys Escape; qx_wait_exit
#   qx_expect_exit_status 0
#   qx_done                                     # exit status of the test
#
# Starting:
#   qx_start ARGS...   Starts qxcal with --config-dir on a fresh temporary
#                      directory ($QX_CONFIG) and --sound-log=$QX_SOUND_LOG
#                      (add --sound=none yourself if wanted), then waits until
#                      it has taken the screen. Settings for the next start:
#                      QX_TERM (tmux-256color), QX_LANG (C.UTF-8), QX_WIDTH and
#                      QX_HEIGHT (80, 25), QX_ENV (an array of NAME=VALUE for
#                      qxcal's environment). $QX_KEY_LOG gets the name of every
#                      key qxcal decoded, one a line. QXCAL_TEST_SCREEN=1 in
#                      QX_ENV shows the platform's test screen instead of the
#                      calendar. What the terminal the tests run in would
#                      choose (QXCAL_OPTIONS, COLORTERM, kitty's and
#                      alacritty's variables) stays out unless QX_ENV sets it.
#   qx_stop            Ends the tmux server (qx_done and exit do it too).
# Typing (each key is sent on its own and followed by a pause longer than the
# Esc delay, so that Esc then "a" is not read as Alt-A):
#   qx_keys KEY...     tmux send-keys names: a, Enter, Escape, F1, C-F5, M-F1,
#                      M-a, Left, PPage, NPage, Home, End, IC, DC, BSpace ...
#   qx_type TEXT       literal characters, one key each
#   qx_bytes HEX...    one raw byte sequence as another terminal would send it,
#                      e.g. qx_bytes 1b 5b 31 35 5e  (rxvt's Ctrl-F5)
# Reading:
#   qx_screen          the screen as plain text, 25 lines
#   qx_text ROW COL LEN    LEN characters from ROW, COL
#   qx_cell ROW COL    "FG BG BLINK" of a cell in PC colours (0-15, 0-7, 0/1)
#   qx_sent ROW COL    a cell's colours as they were sent, "FG/BG", each
#                      "ansi N" (0-15), "256 N", "rgb R G B" or "default"
#   qx_pane_state      "ALTERNATE_ON CURSOR_SHOWN WIDTHxHEIGHT"
#   qx_keypad_state    "CURSOR_KEYS KEYPAD": 1 1 in keypad-transmit mode
#   qx_pid             the process id of qxcal
# Waiting (a default of 5 seconds each; pass another as the last argument):
#   qx_wait_for TEXT [SECONDS]          until TEXT is somewhere on the screen
#   qx_wait_gone TEXT [SECONDS]         until TEXT is nowhere on the screen
#   qx_wait_text ROW COL TEXT [SECONDS] until TEXT stands at ROW, COL
#   qx_wait_changed ROW COL TEXT [SECONDS] until TEXT no longer stands there
#   qx_wait_for_log FILE REGEX [SECONDS] until a line of FILE matches
#   qx_wait_exit [SECONDS]              until qxcal has ended
# Checking (a failure is reported with the screen and counted; the test goes
# on, and qx_done fails at the end). A check looks again until what it expects
# holds, for QX_EXPECT_SECONDS (3) at most, since on a busy machine the screen
# may not have caught up yet; inside a snapshot it looks once, at that moment:
#   qx_expect_text ROW COL TEXT
#   qx_expect_colors ROW COL FG BG [blink]
#   qx_expect_screen_has TEXT
#   qx_expect_golden NAME [ROW:COL:LEN]...  the whole screen, text and colours
#   qx_snapshot ... qx_release_snapshot     checks in between read one capture
#   qx_expect_state ALTERNATE_ON CURSOR_SHOWN      e.g. 0 1 after quitting
#   qx_expect_keypad 1|0               keypad-transmit mode on or off
#   qx_expect_exit_status STATUS
#   qx_expect_log_line FILE REGEX       some line of FILE matches
#   qx_check "what" COMMAND...          COMMAND must succeed
#   qx_fail "message"
# Others:
#   qx_tmux ARGS...    any tmux command on the test's server ($QX_SERVER), the
#                      pane being -t qx
#   qx_signal SIG      sends SIG to qxcal
#   qx_resize W H      resizes the window
#   qx_done            prints a summary and exits 0 or 1

QX_BIN=${1:?the path of build/qxcal}
QX_BIN=$(cd "$(dirname "$QX_BIN")" && pwd)/$(basename "$QX_BIN")
QX_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
QX_TERM=${QX_TERM:-tmux-256color}
QX_LANG=${QX_LANG:-C.UTF-8}
QX_WIDTH=${QX_WIDTH:-80}
QX_HEIGHT=${QX_HEIGHT:-25}
QX_KEY_PAUSE=${QX_KEY_PAUSE:-0.15}
QX_ENV=()
QX_SERVER=qx$$
QX_TMP=$(mktemp -d "${TMPDIR:-/tmp}/qxcal-e2e-XXXXXX")
QX_FAILURES=0
QX_CHECKS=0
QX_RUN=0

_qx_tmux() { tmux -L "$QX_SERVER" "$@"; }
qx_tmux() { _qx_tmux "$@"; }

_qx_cleanup() {
  qx_stop
  rm -rf "$QX_TMP"
}
trap _qx_cleanup EXIT

qx_start() {
  qx_stop
  QX_RUN=$((QX_RUN + 1))
  # A server of its own for each run: a server that is still shutting down
  # never takes the new session.
  QX_SERVER=qx$$-$QX_RUN
  local run="$QX_TMP/run$QX_RUN"
  mkdir -p "$run/config"
  QX_CONFIG="$run/config"
  QX_SOUND_LOG="$run/sound.log"
  QX_KEY_LOG="$run/keys.log"
  QX_STATUS_FILE="$run/status"
  : >"$QX_SOUND_LOG"
  : >"$QX_KEY_LOG"
  # sh stays as the parent to note the exit status (qxcal is its one child),
  # then keeps the pane open so that what qxcal left on it can be read; a
  # Ctrl-C or Ctrl-\ typed after qxcal has ended must not close it.
  _qx_tmux -f /dev/null new-session -d -x "$QX_WIDTH" -y "$QX_HEIGHT" -s qx -- \
    sh -c '"$@"; echo $? >"$0"; trap "" INT QUIT; exec sleep 86400' "$QX_STATUS_FILE" \
    env -u QXCAL_OPTIONS -u COLORTERM -u KITTY_WINDOW_ID -u KITTY_PID -u ALACRITTY_WINDOW_ID \
    -u ALACRITTY_SOCKET -u ALACRITTY_LOG \
    TERM="$QX_TERM" LANG="$QX_LANG" LC_ALL="$QX_LANG" QXCAL_KEY_LOG="$QX_KEY_LOG" \
    "${QX_ENV[@]}" "$QX_BIN" --config-dir="$QX_CONFIG" --sound-log="$QX_SOUND_LOG" "$@"
  local i
  for ((i = 0; i < 100; i++)); do
    [[ "$(_qx_tmux display -p -t qx '#{alternate_on}' 2>/dev/null)" == 1 ]] && break
    [[ -s "$QX_STATUS_FILE" ]] && break
    sleep 0.05
  done
  sleep 0.2
}

# tmux leaves its socket behind when its server ends.
qx_stop() {
  _qx_tmux kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$QX_SERVER"
}

qx_pid() { pgrep -P "$(_qx_tmux display -p -t qx '#{pane_pid}')" | head -1; }

_qx_pause() { sleep "$QX_KEY_PAUSE"; }

qx_keys() {
  local k
  for k in "$@"; do
    _qx_tmux send-keys -t qx "$k"
    _qx_pause
  done
}

qx_type() {
  local text=$1 i
  for ((i = 0; i < ${#text}; i++)); do
    _qx_tmux send-keys -t qx -l -- "${text:i:1}"
    _qx_pause
  done
}

qx_bytes() {
  _qx_tmux send-keys -t qx -H "$@"
  _qx_pause
}

# While a snapshot is held (qx_snapshot), every look at the screen reads that
# one capture, so several checks see the same moment however slow they are.
_qx_capture() {
  if [[ -n ${QX_SNAPSHOT:-} ]]; then cat "$QX_SNAPSHOT"; else _qx_tmux capture-pane -p -e -N -t qx; fi
}

qx_snapshot() {
  QX_SNAPSHOT=
  _qx_capture >"$QX_TMP/snapshot"
  QX_SNAPSHOT=$QX_TMP/snapshot
}

qx_release_snapshot() { QX_SNAPSHOT=; }

qx_screen() { _qx_tmux capture-pane -p -t qx; }

qx_text() { _qx_capture | python3 "$QX_HERE/screen_cells.py" text "$1" "$2" "$3"; }

qx_cell() { _qx_capture | python3 "$QX_HERE/screen_cells.py" cell "$1" "$2"; }

qx_sent() { _qx_capture | python3 "$QX_HERE/screen_cells.py" sent "$1" "$2"; }
qx_attrs() { _qx_capture | python3 "$QX_HERE/screen_cells.py" attrs "$1" "$2"; }
# How many cells carry a colour other than the terminal's default.
qx_coloured() { _qx_capture | python3 "$QX_HERE/screen_cells.py" coloured 0 0; }

qx_pane_state() {
  _qx_tmux display -p -t qx '#{alternate_on} #{cursor_flag} #{pane_width}x#{pane_height}'
}

qx_keypad_state() { _qx_tmux display -p -t qx '#{keypad_cursor_flag} #{keypad_flag}'; }

qx_wait_for() {
  local text=$1 seconds=${2:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    qx_screen | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  qx_screen | grep -qF -- "$text"
}

qx_wait_gone() {
  local text=$1 seconds=${2:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    qx_screen | grep -qF -- "$text" || return 0
    sleep 0.05
  done
  ! qx_screen | grep -qF -- "$text"
}

qx_wait_text() {
  local seconds=${4:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    [[ "$(qx_text "$1" "$2" "${#3}")" == "$3" ]] && return 0
    sleep 0.05
  done
  [[ "$(qx_text "$1" "$2" "${#3}")" == "$3" ]]
}

qx_wait_changed() {
  local seconds=${4:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    [[ "$(qx_text "$1" "$2" "${#3}")" != "$3" ]] && return 0
    sleep 0.05
  done
  [[ "$(qx_text "$1" "$2" "${#3}")" != "$3" ]]
}

qx_wait_for_log() {
  local file=$1 regex=$2 seconds=${3:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    grep -qE -- "$regex" "$file" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}

qx_wait_exit() {
  local seconds=${1:-5} i
  for ((i = 0; i < seconds * 20; i++)); do
    [[ -s "$QX_STATUS_FILE" ]] && return 0
    sleep 0.05
  done
  return 1
}

qx_signal() { kill -s "$1" "$(qx_pid)"; }

# With the terminal stopped, repaints fill what it holds until the calendar's
# write waits: asks the calendar (pid $1) to repaint forty times.
qx_fill_terminal() {
  local i
  for ((i = 0; i < 40; i++)); do
    kill -WINCH "$1"
    sleep 0.05
  done
}

# Resizes the window and waits until the pane has the new size, and a little
# longer for the program to draw at it.
qx_resize() {
  local i
  _qx_tmux resize-window -t qx -x "$1" -y "$2"
  for ((i = 0; i < 100; i++)); do
    [[ "$(_qx_tmux display -p -t qx '#{pane_width}x#{pane_height}')" == "$1x$2" ]] && break
    sleep 0.05
  done
  sleep 0.3
}

_qx_report() {
  QX_FAILURES=$((QX_FAILURES + 1))
  echo "FAIL: $*" >&2
  echo "---- screen ($(qx_pane_state 2>/dev/null)) ----" >&2
  qx_screen >&2 2>/dev/null
  echo "----" >&2
}

_qx_ok() { QX_CHECKS=$((QX_CHECKS + 1)); }

# Runs COMMAND until it succeeds, for QX_EXPECT_SECONDS at most; once only
# while a snapshot is held, which does not change between looks.
_qx_until() {
  local i
  [[ -n ${QX_SNAPSHOT:-} ]] && { "$@"; return; }
  for ((i = 0; i < ${QX_EXPECT_SECONDS:-3} * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}

qx_fail() { _qx_report "$@"; }

qx_check() {
  local what=$1
  shift
  if "$@"; then _qx_ok; else _qx_report "$what"; fi
}

_qx_text_is() { [[ "$(qx_text "$1" "$2" "${#3}")" == "$3" ]]; }

qx_expect_text() {
  if _qx_until _qx_text_is "$@"; then
    _qx_ok
  else
    _qx_report "row $1 column $2: expected '$3', found '$(qx_text "$1" "$2" "${#3}")'"
  fi
}

_qx_cell_is() { [[ "$(qx_cell "$1" "$2")" == "$3" ]]; }

qx_expect_colors() {
  local want="$3 $4 $([[ "${5:-}" == blink ]] && echo 1 || echo 0)"
  if _qx_until _qx_cell_is "$1" "$2" "$want"; then
    _qx_ok
  else
    _qx_report "row $1 column $2: expected colours '$want', found '$(qx_cell "$1" "$2")'"
  fi
}

# The whole screen against a golden screen of tests/golden/, the same files the
# unit tests compare the cell buffer with; ROW:COL:LEN regions are skipped.
_qx_golden() { _qx_capture | python3 "$QX_HERE/golden.py" "$QX_HERE/../golden" "$@"; }

qx_expect_golden() {
  local name=$1 out
  if _qx_until _qx_golden "$@" >/dev/null; then
    _qx_ok
  elif out=$(_qx_golden "$@"); then
    _qx_ok
  else
    _qx_report "the screen differs from the golden screen $name:"$'\n'"$out"
  fi
}

_qx_screen_has() {
  if [[ -n ${QX_SNAPSHOT:-} ]]; then
    sed -E $'s/\x1b\\[[0-9;:]*m//g; s/\x1b[()][0-9A-B]//g; s/[\x0e\x0f]//g' "$QX_SNAPSHOT"
  else
    qx_screen
  fi | grep -qF -- "$1"
}

qx_expect_screen_has() {
  if _qx_until _qx_screen_has "$1"; then _qx_ok; else _qx_report "the screen lacks '$1'"; fi
}

_qx_state() { _qx_tmux display -p -t qx '#{alternate_on} #{cursor_flag}'; }
_qx_state_is() { [[ "$(_qx_state)" == "$1 $2" ]]; }

qx_expect_state() {
  if QX_SNAPSHOT= _qx_until _qx_state_is "$1" "$2"; then
    _qx_ok
  else
    _qx_report "pane state: expected alternate/cursor '$1 $2', found '$(_qx_state)'"
  fi
}

_qx_keypad_is() { [[ "$(qx_keypad_state)" == "$1 $1" ]]; }

qx_expect_keypad() {
  if QX_SNAPSHOT= _qx_until _qx_keypad_is "$1"; then
    _qx_ok
  else
    _qx_report "keypad mode: expected '$1 $1', found '$(qx_keypad_state)'"
  fi
}

_qx_status_is() { [[ "$(cat "$QX_STATUS_FILE" 2>/dev/null)" == "$1" ]]; }

qx_expect_exit_status() {
  local got
  if QX_SNAPSHOT= _qx_until _qx_status_is "$1"; then
    _qx_ok
  else
    got=$(cat "$QX_STATUS_FILE" 2>/dev/null)
    _qx_report "exit status: expected $1, found '${got:-still running}'"
  fi
}

qx_expect_log_line() {
  if QX_SNAPSHOT= _qx_until grep -qE -- "$2" "$1"; then
    _qx_ok
  else
    _qx_report "no line of $(basename "$1") matches '$2'; it holds: $(tr '\n' '|' <"$1")"
  fi
}

qx_done() {
  qx_stop
  echo "$(basename "$0"): $QX_CHECKS checks passed, $QX_FAILURES failed"
  ((QX_FAILURES == 0))
  exit
}
