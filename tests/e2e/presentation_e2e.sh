#!/usr/bin/env bash
# How blinking and colours reach the terminal. --blink: by the terminal, or a
# soft blink the calendar draws itself, which auto chooses for the terminals
# that show blink steady. --palette=vga: the PC's own colours, exact where
# the terminal takes direct colour, the nearest of 256 where it does not, the
# terminal's own with fewer; by default the terminal's own palette. Mostly on
# the test screen, whose row 21 says what is in force.
source "$(dirname "$0")/harness.sh" "$1"

# Samples the cell at ROW COL for a second at least and on until both LOOKs
# have shown, for ten seconds at most (a loaded machine may take a while to
# catch a phase), and prints each look seen once.
looks_until_both() {  # ROW COL LOOK LOOK
  local now start seen="" look
  start=$(date +%s%N)
  while now=$(date +%s%N) && ((now < start + 10000000000)); do
    if ((now >= start + 1000000000)) && grep -qxF "$3" <<<"$seen" &&
      grep -qxF "$4" <<<"$seen"; then
      break
    fi
    look=$(qx_cell "$1" "$2")
    grep -qxF -- "$look" <<<"$seen" || seen+=$look$'\n'
    sleep 0.04
  done
  printf %s "$seen" | sort -u
}

QX_ENV=(QXCAL_TEST_SCREEN=1)

# --- blink ---------------------------------------------------------------------
qx_start --sound=none
qx_check "by default the terminal blinks" qx_wait_text 21 3 "Blink: terminal"
qx_expect_colors 20 3 14 1 blink

qx_start --sound=none --blink=soft
qx_check "--blink=soft: said on the test screen" qx_wait_text 21 3 "Blink: soft"
looks=$(looks_until_both 20 3 "14 1 0" "1 1 0")
qx_check "soft blink: its colour, yellow on blue, without the attribute (seen: $looks)" \
  grep -qx "14 1 0" <<<"$looks"
qx_check "soft blink: its background, blue on blue (seen: $looks)" grep -qx "1 1 0" <<<"$looks"
qx_check "soft blink: nothing else (seen: $looks)" test "$(wc -l <<<"$looks")" -eq 2
qx_expect_text 20 3 "BLINK"
qx_keys Escape
qx_check "soft blink: the program ends" qx_wait_exit
qx_expect_exit_status 0

# auto: soft where the terminal shows blink steady, as TERM or its own
# variables (also through a tmux started in it) say.
QX_ENV=(QXCAL_TEST_SCREEN=1 KITTY_WINDOW_ID=1)
qx_start --sound=none
qx_check "auto in kitty: soft" qx_wait_text 21 3 "Blink: soft"
qx_start --sound=none --blink=terminal
qx_check "--blink=terminal in kitty: the terminal's" qx_wait_text 21 3 "Blink: terminal"
QX_ENV=(QXCAL_TEST_SCREEN=1 ALACRITTY_LOG=/tmp/Alacritty-1.log)
qx_start --sound=none
qx_check "auto in alacritty: soft" qx_wait_text 21 3 "Blink: soft"
if infocmp rxvt-unicode-256color >/dev/null 2>&1; then
  QX_ENV=(QXCAL_TEST_SCREEN=1)
  QX_TERM=rxvt-unicode-256color
  qx_start --sound=none
  qx_check "auto in rxvt-unicode: soft" qx_wait_text 21 3 "Blink: soft"
  QX_TERM=tmux-256color
fi

# --- palette -----------------------------------------------------------------
vga=("0 0 0" "0 0 170" "0 170 0" "0 170 170" "170 0 0" "170 0 170" "170 85 0" "170 170 170"
  "85 85 85" "85 85 255" "85 255 85" "85 255 255" "255 85 85" "255 85 255" "255 255 85"
  "255 255 255")
nearest=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)
ansi=(0 4 2 6 1 5 3 7 8 12 10 14 9 13 11 15)

# The test screen shows colour fg on colour bg at row 2 + fg, column 3 + 4 bg.
expect_sent() {  # ROW COL FG-FORM BG-FORM
  local got
  got=$(qx_sent "$1" "$2")
  if [[ $got == "$3/$4" ]]; then _qx_ok; else _qx_report "row $1 column $2: sent '$got', not '$3/$4'"; fi
}

QX_ENV=(QXCAL_TEST_SCREEN=1 COLORTERM=truecolor)
qx_start --sound=none --palette=vga
qx_check "vga in a truecolor terminal: direct" qx_wait_text 21 3 "Blink: terminal   Colours: VGA, direct"
for fg in {0..15}; do expect_sent $((2 + fg)) 4 "rgb ${vga[fg]}" "rgb ${vga[0]}"; done
for bg in {0..7}; do expect_sent 2 $((4 + 4 * bg)) "rgb ${vga[0]}" "rgb ${vga[bg]}"; done

QX_ENV=(QXCAL_TEST_SCREEN=1)
qx_start --sound=none --palette=vga
qx_check "vga without direct colour: the nearest of 256" \
  qx_wait_text 21 3 "Blink: terminal   Colours: VGA, nearest of 256"
for fg in {0..15}; do expect_sent $((2 + fg)) 4 "256 ${nearest[fg]}" "256 ${nearest[0]}"; done
for bg in {0..7}; do expect_sent 2 $((4 + 4 * bg)) "256 ${nearest[0]}" "256 ${nearest[bg]}"; done

QX_ENV=(QXCAL_TEST_SCREEN=1 COLORTERM=truecolor)
QX_TERM=xterm
qx_start --sound=none --palette=vga
qx_check "vga in 8 colours where direct colour is offered: direct" \
  qx_wait_text 21 3 "Blink: terminal   Colours: VGA, direct"
expect_sent 8 4 "rgb ${vga[6]}" "rgb ${vga[0]}"
QX_ENV=(QXCAL_TEST_SCREEN=1)
qx_start --sound=none --palette=vga
qx_check "vga in 8 colours: the terminal's own" \
  qx_wait_text 21 3 "Blink: terminal   Colours: the terminal's 8, bright as bold"
expect_sent 8 4 "ansi 3" "ansi 0"
QX_TERM=tmux-256color

# By default the terminal's palette, even where direct colour is offered.
qx_start --sound=none
qx_check "by default the terminal's colours" \
  qx_wait_text 21 3 "Blink: terminal   Colours: the terminal's 16"
for fg in {0..15}; do expect_sent $((2 + fg)) 4 "ansi ${ansi[fg]}" "ansi 0"; done
for bg in {0..7}; do expect_sent 2 $((4 + 4 * bg)) "ansi 0" "ansi ${ansi[bg]}"; done

# The calendar in the PC's colours: the light cyan frame, the date in black
# on grey, and the quit banner on the normal screen.
QX_ENV=(COLORTERM=truecolor)
qx_start --start="1993-06-15 10:00:00" --sound=none --palette=vga
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
expect_sent 1 1 "rgb 85 255 255" "rgb 0 0 0"
expect_sent 4 6 "rgb 0 0 0" "rgb 170 170 170"
qx_keys Escape
qx_check "the program ends" qx_wait_exit
qx_check "the banner" qx_wait_for "Thank you"
expect_sent 1 1 "rgb 0 0 0" "rgb 170 170 170"

# --- no colour -------------------------------------------------------------------
# NO_COLOR set to anything, or --palette=mono: not one cell in a colour, the
# screen in the attributes a monochrome PC display shows. A palette the user
# chose wins over NO_COLOR, and an empty NO_COLOR counts as unset.
moment=(--start="1993-11-11 09:00:00" --sound=none)
for how in "NO_COLOR=1" "NO_COLOR=yes --palette=mono" "--palette=mono"; do
  read -r -a words <<<"$how"
  QX_ENV=()
  [[ ${words[0]} == NO_COLOR=* ]] && QX_ENV=("${words[0]}") && words=("${words[@]:1}")
  qx_start "${moment[@]}" "${words[@]}"
  qx_check "$how: the calendar shows" qx_wait_for "November 1993"
  qx_check "$how: the hint box has gone" qx_wait_gone "Date Validation"
  qx_check "$how: no cell in a colour" test "$(qx_coloured)" -eq 0
  # The date box (black on grey), the grid's days (light cyan on blue),
  # today in the grid (blinking), the frame (light cyan on black), the
  # holiday panel's date (white on black).
  for want in "4 6 reverse" "13 57 bold reverse" "13 65 bold blink reverse" "1 1 bold" \
    "11 5 bold"; do
    read -r row col attrs <<<"$want"
    qx_check "$how: $row,$col is $attrs" test "$(qx_attrs "$row" "$col")" == "$attrs"
  done
  qx_keys Escape
  qx_check "$how: the program ends" qx_wait_exit
done
QX_ENV=(NO_COLOR=1)
qx_start "${moment[@]}" --palette=terminal
qx_check "NO_COLOR=1 --palette=terminal: the calendar shows" qx_wait_for "November 1993"
qx_check "NO_COLOR=1 --palette=terminal: in colour" test "$(qx_coloured)" -gt 0
QX_ENV=(NO_COLOR=)
qx_start "${moment[@]}"
qx_check "NO_COLOR empty: the calendar shows" qx_wait_for "November 1993"
qx_check "NO_COLOR empty: in colour" test "$(qx_coloured)" -gt 0
QX_ENV=(NO_COLOR=1 QXCAL_TEST_SCREEN=1)
qx_start --sound=none
qx_check "NO_COLOR=1: the test screen says so" qx_wait_text 21 3 "Blink: terminal   Colours: none"
QX_ENV=()

qx_done
