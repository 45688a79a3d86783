#!/usr/bin/env bash
# The calendar used as its user uses it, for what only the real terminal
# shows: colours that tmux hands over from one line to the next, and other
# faults found by going through every command in tmux.
source "$(dirname "$0")/harness.sh" "$1"

# --- colours carried over a line break -------------------------------------
# Row 1 ends in the frame's light cyan, so tmux starts row 2 with no colour
# code at all: its frame line must still read light cyan, not the default.
qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "the calendar shows November 1993" qx_wait_for "November 1993"
qx_expect_colors 2 1 11 0
qx_expect_colors 2 79 11 0
qx_expect_colors 24 1 11 0
qx_keys Escape
qx_wait_exit

qx_done
