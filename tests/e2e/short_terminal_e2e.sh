#!/usr/bin/env bash
# The terminal of 80 x 24 that most terminals open with: the calendar shows
# its 25 rows without the one whose loss shows least, on every screen, and
# every row that carries text stays; the cursor moves up with the rows below
# it. Between 24 and 25 rows and back the picture follows the window. At
# 80 x 23 the size notice says how to get 25 rows.
source "$(dirname "$0")/harness.sh" "$1"

QX_ENV=(SHELL=/bin/sh)

# The whole screen opened at 80 x 24, colours and all: the golden first
# screen without row 6, the first of the two blank rows under the boxes.
QX_HEIGHT=24
qx_start --start="1993-11-11 09:00:00" --sound=none
qx_check "80 x 24: the calendar, not the size notice" qx_wait_for "November 1993"
qx_check "the pane is 80 x 24" test "$(qx_pane_state)" == "1 0 80x24"
qx_expect_golden first-screen-1993-11-11 --without-row=6 4:74:1 20:34:14
qx_keys Escape
qx_check "80 x 24: Esc ends the program" qx_wait_exit
qx_expect_exit_status 0
QX_HEIGHT=25

# Whether the 24 rows of $2 are the 25 of $1 without one row that carries no
# text (a row as its neighbour, or blanks and lines only). The running clock
# and the time fields' seconds may differ between the two.
rows_kept() {
  python3 - "$1" "$2" <<'EOF'
import re, sys
def rows(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    return [re.sub(r"\d\d:\d\d:\d\d", "hh:mm:ss", l.rstrip()) for l in lines]
tall, short = rows(sys.argv[1])[:25], rows(sys.argv[2])[:24]
def carries_text(k):
    if (k > 0 and tall[k] == tall[k - 1]) or (k < 24 and tall[k] == tall[k + 1]):
        return False
    return any(not ("\u2500" <= ch <= "\u257f" or ch == " ") for ch in tall[k])
for k in range(25):
    if tall[:k] + tall[k + 1:] == short:
        if carries_text(k):
            sys.exit(f"row {k + 1} is left out, and it reads {tall[k]!r}")
        print(k + 1)
        sys.exit(0)
for k in range(24):
    if k >= len(short) or short[k] != tall[k]:
        sys.exit(f"no row left out gives the short screen; from row {k + 1} on it reads\n"
                 + "\n".join(short[k:]))
EOF
}

kept_quietly() { rows_kept "$@" >/dev/null; }

# Whether two screens of the same size read the same, but for the times.
same_rows() {
  diff <(sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' "$1") \
    <(sed -E 's/[0-9]{2}:[0-9]{2}:[0-9]{2}/hh:mm:ss/g' "$2") >/dev/null
}

# The cursor's row from 1, or "hidden".
cursor_row() {
  qx_tmux display -p -t qx '#{?cursor_flag,#{e|+:#{cursor_y},1},hidden}'
}

# The screen the calendar is on, at 80 x 25 and then at 80 x 24: the same
# but for one row without text, with the cursor one row higher when it was
# below that row; and back at 80 x 25 as it was. The screen saver's banner
# steps on while the window changes, so the three looks are taken again,
# together, until one set agrees with itself (a few times at most).
check_short() {
  local what=$1 try out tallCursor shortCursor back
  for ((try = 0; try < 5; try++)); do
    qx_resize 80 25
    qx_screen >"$QX_TMP/tall"
    tallCursor=$(cursor_row)
    qx_resize 80 24
    qx_screen >"$QX_TMP/short"
    shortCursor=$(cursor_row)
    qx_resize 80 25
    qx_screen >"$QX_TMP/again"
    back=0
    same_rows "$QX_TMP/again" "$QX_TMP/tall" && back=1
    out=$(rows_kept "$QX_TMP/tall" "$QX_TMP/short" 2>&1) && ((back)) && break
  done
  if [[ $out =~ ^[0-9]+$ ]]; then
    _qx_ok
    if [[ $tallCursor != hidden ]]; then
      local want=$tallCursor
      ((tallCursor > out)) && want=$((tallCursor - 1))
      qx_check "$what: the cursor on row $want of 24" test "$shortCursor" == "$want"
    fi
  else
    qx_fail "$what at 80 x 24: $out"$'\n'"at 80 x 25 it was:"$'\n'"$(cat "$QX_TMP/tall")"
  fi
  qx_check "$what: back at 80 x 25 as before" test "$back" == 1
}

start() { qx_start --sound=none --start="${1:-1993-06-15 09:00:00}" "${@:2}"; }

start
qx_wait_for "<N>ew Date"
check_short "main screen"
qx_keys F1
qx_wait_for "Key Legend"
check_short "help"

for key in n d t a x; do
  start
  qx_wait_for "<N>ew Date"
  qx_keys "$key"
  qx_wait_for "Enter "
  check_short "the field of $key"
done

# Typing into a field at 80 x 24: the digits show where they are typed.
QX_HEIGHT=24
start
qx_wait_for "<N>ew Date"
qx_keys n
qx_type "1225"
qx_check "80 x 24: the date typed shows on row 21" qx_wait_text 21 44 " 12-25-93"
QX_HEIGHT=25

start
qx_wait_for "<N>ew Date"
qx_keys x
qx_type "070476"
qx_wait_for "DOW for 07-04-76 is Sunday"
check_short "a date search result"

start
qx_wait_for "<N>ew Date"
qx_keys C-F5
qx_type "Short"
qx_wait_for "Title:  Short"
check_short "the title editor"

start
qx_wait_for "<N>ew Date"
qx_keys s
qx_wait_for "Key To Return to Zentap" 3
check_short "the screen saver"

start "1993-06-15 09:59:59" A:10:00
qx_wait_for "Turn Time Alarm Off" 5
check_short "the alarm ringing"

# Back from the shell, which has the terminal meanwhile, at 80 x 24.
QX_HEIGHT=24
start
qx_wait_for "<N>ew Date"
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
qx_tmux send-keys -t qx -l "exit"
qx_tmux send-keys -t qx Enter
qx_check "back from the shell: the calendar at 80 x 24" qx_wait_for "<N>ew Date" 3
qx_screen >"$QX_TMP/short"
qx_resize 80 25
qx_screen >"$QX_TMP/tall"
qx_check "back from the shell: every row with text shows" \
  kept_quietly "$QX_TMP/tall" "$QX_TMP/short"
QX_HEIGHT=25

# One row fewer still: the notice, which says how to get 25 rows; at 80 x 24
# the calendar again.
QX_HEIGHT=23
start
qx_check "80 x 23: the size notice" \
  qx_wait_for "The calendar needs 80 x 25; this terminal is 80 x 23."
qx_expect_screen_has "Make the window larger, or start the terminal at 80 x 25:"
qx_expect_screen_has "xterm -geometry 80x25"
qx_resize 80 24
qx_check "80 x 23 to 80 x 24: the calendar" qx_wait_for "<N>ew Date"
qx_resize 80 23
qx_check "and back: the notice" qx_wait_for "this terminal is 80 x 23."
qx_keys Escape
qx_check "Esc ends the program from the notice" qx_wait_exit
qx_expect_exit_status 0
QX_HEIGHT=25

# Behind the notice no key runs a command, since the user cannot see what it
# would do: a heading typed blind is not saved, D sets no date, and every key
# gets the refusal tone. At 80 x 25 again the calendar is as it was.
QX_HEIGHT=23
start
qx_wait_for "this terminal is 80 x 23."
qx_keys C-F5
qx_type "Blind"
qx_keys Enter
qx_type "yd010594"
# The sound log has one line a tone: here the 15 keys' refusals and no other.
refusals_only() {
  test "$(grep -c . "$QX_SOUND_LOG")" == "$1" &&
    test "$(grep -c "tone 125 2\$" "$QX_SOUND_LOG")" == "$1"
}
qx_check "behind the notice: a refusal tone for each of the 15 keys, no other" \
  _qx_until refusals_only 15
qx_check "behind the notice: no heading saved" test -z "$(ls -A "$QX_CONFIG")"
qx_resize 80 25
qx_check "at 80 x 25 again: the main screen" qx_wait_for "<N>ew Date"
qx_expect_text 4 5 " 06-15-93 "
qx_expect_screen_has "Press Ctrl-F5 to set a title heading"
QX_HEIGHT=25

# A command the notice comes over stops taking keys too; Esc still ends the
# program at once, from the title editor as from anywhere.
start
qx_wait_for "<N>ew Date"
qx_keys C-F5
qx_wait_for "Title:"
qx_resize 80 23
qx_wait_for "this terminal is 80 x 23."
qx_type "Half"
qx_keys Escape
qx_check "Esc behind the notice ends the program from a command" qx_wait_exit
qx_expect_exit_status 0
qx_check "and nothing was saved" test -z "$(ls -A "$QX_CONFIG")"

# Time goes on behind the notice: an alarm that falls due there rings, and a
# key typed blind is refused rather than stopping it. Once the window is
# large again the ringing stands on the screen, and a key stops it.
QX_HEIGHT=23
start "1993-06-15 09:59:59" A:10:00
qx_wait_for "this terminal is 80 x 23."
qx_check "behind the notice: the alarm chimes" qx_wait_for_log "$QX_SOUND_LOG" "tone 175 4" 4
qx_type "q"
# The chime's three tones, then the key's refusal and nothing else.
chime_then_refusal() {
  test "$(grep -c . "$QX_SOUND_LOG")" == 4 && tail -1 "$QX_SOUND_LOG" | grep -q "tone 125 2\$"
}
qx_check "behind the notice: the key refused" _qx_until chime_then_refusal
qx_resize 80 25
qx_check "at 80 x 25 again: the alarm still rings" qx_wait_for "Turn Time Alarm Off"
qx_keys Space
qx_check "a key stops it there" qx_wait_for "<N>ew Date"
qx_expect_text 22 18 " <N>ew Date"
QX_HEIGHT=25

qx_done
