"""Compares a tmux capture with a golden screen of tests/golden/.

Usage: capture-pane -p -e -N | golden.py DIR NAME [--without-row=N] [ROW:COL:LEN]...

The golden screen is the one the unit tests compare the cell buffer with:
NAME.txt (25 rows of text), NAME.fg and NAME.bg (a character per cell,
0-9 and a-v, then the names of the colours they use, which are read past
here). Cells named by ROW:COL:LEN are skipped (a running clock, a
notice that may or may not still stand). The terminal shows a blinking
foreground 16-31 as colour fg - 16 with the blink attribute. The foreground
and blink of a blank cell cannot be seen and the screen library may draw it
with any; only its background is compared there. --without-row=N: the
capture is of a terminal of 24 rows, which shows the screen without row N;
the rows below it stand one higher. Rows and regions are the golden
screen's.
"""

import os
import sys

from screen_cells import decode, fresh_state

DIGITS = "0123456789abcdefghijklmnopqrstuv"


def read_plane(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")[:25]


def main():
    directory, name = sys.argv[1], sys.argv[2]
    skipped = set()
    without = 0
    for region in sys.argv[3:]:
        if region.startswith("--without-row="):
            without = int(region.split("=")[1])
            continue
        row, col, length = (int(x) for x in region.split(":"))
        skipped.update((row, c) for c in range(col, col + length))
    text = read_plane(os.path.join(directory, name + ".txt"))
    fg = read_plane(os.path.join(directory, name + ".fg"))
    bg = read_plane(os.path.join(directory, name + ".bg"))
    state = fresh_state()
    rows = [decode(l, state) for l in sys.stdin.read().split("\n")]
    differences = []
    for r in range(1, 26):
        if r == without:
            continue
        shown = r - 1 if without and r > without else r
        cells = rows[shown - 1] if shown - 1 < len(rows) else []
        for c in range(1, 81):
            if (r, c) in skipped:
                continue
            got = cells[c - 1] if c - 1 < len(cells) else (" ", 7, 0, 0)
            want_ch = text[r - 1][c - 1] if c - 1 < len(text[r - 1]) else " "
            want_fg = DIGITS.index(fg[r - 1][c - 1])
            want_bg = DIGITS.index(bg[r - 1][c - 1])
            got_fg = got[1] + (16 if got[3] else 0)
            if got[0] != want_ch:
                differences.append(f"row {r} column {c}: '{want_ch}' expected, '{got[0]}' found")
            elif got[2] != want_bg:
                differences.append(f"row {r} column {c}: background {want_bg} expected, {got[2]} found")
            elif want_ch != " " and got_fg != want_fg:
                differences.append(f"row {r} column {c}: foreground {want_fg} expected, {got_fg} found")
    for d in differences[:12]:
        print(d)
    if len(differences) > 12:
        print(f"... {len(differences)} cells differ in all")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
