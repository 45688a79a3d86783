#!/usr/bin/env bash
# Resize storms in every state the calendar can wait in: forty window sizes
# in quick succession, smaller and larger than 80 x 25, with no pause for the
# program to catch up. Afterwards the picture is the one for the last size
# (centred in a larger window, the size notice in a smaller one, one row
# left out at 80 x 24, exact at 80 x 25), the state is still the one it was,
# and the program still answers: the state is left with its own keys and Esc
# ends the program cleanly.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fault_states.sh"

storm_sizes=(60x20 120x40 80x25 81x26 79x24 200x60 40x10 100x31 80x24 79x25)

storm() {
  local i size
  for ((i = 0; i < 40; i++)); do
    size=${storm_sizes[i % ${#storm_sizes[@]}]}
    _qx_tmux resize-window -t qx -x "${size%x*}" -y "${size#*x}"
  done
}

# Until the state's mark stands where it belongs in a window W columns wide
# and H rows high: the 80 x 25 picture sits (W - 80) / 2 columns and
# (H - 25) / 2 rows in. In 24 rows these screens go without row 6, one of
# the two blank rows under the boxes, and the rows below it stand one higher.
mark_at() {
  local state=$1 w=$2 h=$3 row col text i found
  read -r row col text <<<"$(fault_mark "$state")"
  if ((h == 24)); then
    ((row > 6)) && row=$((row - 1))
    h=25
  fi
  for ((i = 0; i < 60; i++)); do
    found=$(fault_find "$text")
    # The saver's banner may stand on any of its rows.
    [[ $row == 0 && $found == *" $((col + (w - 80) / 2))" ]] && return 0
    [[ $found == "$((row + (h - 25) / 2)) $((col + (w - 80) / 2))" ]] && return 0
    sleep 0.05
  done
  echo "'$text' is at '${found:-nowhere}', not at row $row column $col of 80 x 25" >&2
  return 1
}

for state in "${FAULT_STATES[@]}"; do
  if ! fault_enter "$state"; then
    qx_fail "$state: the calendar did not reach the state"
    continue
  fi
  storm
  _qx_tmux resize-window -t qx -x 100 -y 31
  if [[ $state == shell ]]; then
    # The shell has the terminal; the calendar takes the last size when it
    # comes back.
    fault_leave shell
    state=main
  fi
  qx_check "$state: after the storm, centred in 100 x 31" mark_at "$state" 100 31
  _qx_tmux resize-window -t qx -x 60 -y 20
  qx_check "$state: 60 x 20 shows the size notice" \
    qx_wait_for "The calendar needs 80 x 25; this terminal is 60 x 20." 3
  _qx_tmux resize-window -t qx -x 80 -y 24
  qx_check "$state: 80 x 24, one row left out" mark_at "$state" 80 24
  _qx_tmux resize-window -t qx -x 80 -y 25
  qx_check "$state: back at 80 x 25, in place" mark_at "$state" 80 25
  fault_leave "$state"
  qx_check "$state: its keys lead back to the main screen" qx_wait_for "$FAULT_HINT" 3
  qx_keys Escape
  qx_check "$state: Esc ends the program" qx_wait_exit
  qx_expect_exit_status 0
  qx_expect_state 0 1
  qx_check "$state: the settings file is as it was" fault_settings_intact
done

qx_done
