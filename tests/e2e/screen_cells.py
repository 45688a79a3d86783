"""Decodes `tmux capture-pane -p -e -N` into cells with PC colours.

Usage: capture | screen_cells.py text ROW COL LEN   -> the characters
       capture | screen_cells.py cell ROW COL       -> "FG BG BLINK"
       capture | screen_cells.py sent ROW COL       -> "FG/BG" as sent, each
                 "ansi N" (0-15), "256 N" or "rgb R G B"; "default" for none
       capture | screen_cells.py attrs ROW COL      -> the attributes among bold,
                 underline, blink, reverse, or "plain"
       capture | screen_cells.py coloured 0 0       -> how many cells carry a
                 colour that is not the terminal's default
       capture | screen_cells.py cells 0 0          -> every cell of the first 25
                 rows as JSON, rows of [character, FG, BG, BLINK]

tmux emits SGR only where the rendition changes, and it carries the
rendition over from the end of one line to the start of the next: a line
that starts in the colours the previous one ended in carries no SGR at all,
so the lines are decoded in order with one state. Colours come back in ANSI order and are turned into PC numbers
(blue 1, red 4); a bright foreground arrives as 90-97, as 38;5;8-15, or as
bold with 30-37 on 8-colour terminals, and all three mean PC colour + 8. The
terminal's default colours count as grey on black.
"""

import json
import re
import sys

ANSI_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b[()][0-9A-B]|\x0e|\x0f")


def pc(ansi):
    return ANSI_TO_PC[ansi & 7] + (8 if ansi & 8 else 0)


def apply_sgr(state, params):
    codes = [int(p) if p else 0 for p in params.replace(":", ";").split(";")]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.update(fg=None, bg=None, bold=False, blink=False, underline=False,
                         reverse=False, fgsent="default", bgsent="default")
        elif c in (4, 24):
            state["underline"] = c == 4
        elif c in (7, 27):
            state["reverse"] = c == 7
        elif c == 1:
            state["bold"] = True
        elif c == 22:
            state["bold"] = False
        elif c == 5:
            state["blink"] = True
        elif c == 25:
            state["blink"] = False
        elif 30 <= c <= 37:
            state["fg"] = c - 30
            state["fgsent"] = "ansi %d" % (c - 30)
        elif 90 <= c <= 97:
            state["fg"] = c - 90 + 8
            state["fgsent"] = "ansi %d" % (c - 90 + 8)
        elif c == 39:
            state["fg"] = None
            state["fgsent"] = "default"
        elif 40 <= c <= 47:
            state["bg"] = c - 40
            state["bgsent"] = "ansi %d" % (c - 40)
        elif 100 <= c <= 107:
            state["bg"] = c - 100 + 8
            state["bgsent"] = "ansi %d" % (c - 100 + 8)
        elif c == 49:
            state["bg"] = None
            state["bgsent"] = "default"
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if c == 38 else "bg"] = codes[i + 2]
            state["fgsent" if c == 38 else "bgsent"] = "256 %d" % codes[i + 2]
            i += 2
        elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
            state["fgsent" if c == 38 else "bgsent"] = "rgb %d %d %d" % tuple(codes[i + 2 : i + 5])
            i += 4
        i += 1


def fresh_state():
    return dict(fg=None, bg=None, bold=False, blink=False, underline=False, reverse=False,
                fgsent="default", bgsent="default")


def decode(line, state=None):
    if state is None:
        state = fresh_state()
    cells = []
    pos = 0
    line = OTHER_ESCAPE.sub("", line)
    while pos < len(line):
        m = SGR.match(line, pos)
        if m:
            apply_sgr(state, m.group(1))
            pos = m.end()
            continue
        fg = 7 if state["fg"] is None else pc(state["fg"])
        if state["bold"] and fg < 8:
            fg += 8
        bg = 0 if state["bg"] is None else pc(state["bg"])
        attrs = " ".join(a for a in ("bold", "underline", "blink", "reverse") if state[a])
        cells.append((line[pos], fg, bg & 7, 1 if state["blink"] else 0,
                      state["fgsent"] + "/" + state["bgsent"], attrs or "plain"))
        pos += 1
    return cells


def main():
    state = fresh_state()
    rows = [decode(l, state) for l in sys.stdin.read().split("\n")]
    what, row, col = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    cells = rows[row - 1] if row - 1 < len(rows) else []
    if what == "cells":
        blank = (" ", 7, 0, 0)
        print(json.dumps([[list((row[c] if c < len(row) else blank)[:4]) for c in range(80)]
                          for row in (rows + [[]] * 25)[:25]], ensure_ascii=False))
    elif what == "coloured":
        print(sum(1 for line in rows for c in line if c[4] != "default/default"))
    elif what == "text":
        length = int(sys.argv[4])
        chosen = cells[col - 1 : col - 1 + length]
        print("".join(c[0] for c in chosen).ljust(length))
    else:
        c = cells[col - 1] if col - 1 < len(cells) else (" ", 7, 0, 0, "default/default", "plain")
        if what == "sent":
            print(c[4])
        elif what == "attrs":
            print(c[5])
        else:
            print(c[1], c[2], c[3])


if __name__ == "__main__":
    main()
