#!/usr/bin/env bash
# The timed features of the real program in tmux: the help screen and back,
# the screen saver started with S and ended with F10, and a December start
# that greets with the tune, read back from the sound log.
source "$(dirname "$0")/harness.sh" "$1"

hint_line=" <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit "

# --- F1: the help screen, its running clock, and back ------------------------
qx_start --sound=none --start="1993-06-15 09:00:00"
qx_check "the calendar shows" qx_wait_for "QX-Morlan Tarlovinesque+"
qx_keys F1
qx_check "F1 shows the help screen" qx_wait_for "QX-Morlan Tarlovinesque+ Help Screen"
qx_expect_text 9 9 "<Alt-A> Set Morlan Alarm"
qx_expect_colors 9 10 14 1
qx_expect_colors 9 16 11 1
qx_expect_text 19 9 "<Ctrl-F5> Edit Title Heading"
qx_expect_text 14 13 "<→> Next Month's Calendar"
qx_expect_text 23 10 " Press <Any Key> to Quit Help and Return to Calendar Screen "
first=$(qx_text 3 67 8)
qx_check "the help screen's clock runs" qx_wait_changed 3 67 "$first" 3
# Alt-A closes the page; it does not start the alarm entry.
qx_keys M-a
qx_check "any key returns to the calendar" qx_wait_for "<N>ew Date"
qx_expect_text 22 18 "$hint_line"
qx_check "the closing key was not a command" bash -c "! grep -q 'Enter Alarm' <<<\"\$1\"" _ "$(qx_screen)"
qx_expect_text 1 28 " QX-Morlan Tarlovinesque+ "

# --- S and F10: the screen saver ---------------------------------------------
# The banner stands for two seconds a step: the checks of a step read the one
# capture that found it, so a slow machine cannot miss its moment.
banner_on_row() {
  local i
  for ((i = 0; i < 80; i++)); do
    qx_snapshot
    [[ "$(qx_text "$1" 20 13)" == "   Press <F10" ]] && return 0
    qx_release_snapshot
    sleep 0.05
  done
  return 1
}
qx_keys s
qx_check "S starts the saver" qx_wait_for "> Key To Return to Zentap"
qx_check "the banner starts on row 3" banner_on_row 3
qx_expect_text 1 1 "                                                                                "
qx_expect_text 3 7 " 06-15-93 "
qx_expect_colors 3 30 0 7 blink
qx_release_snapshot
# The next step, two seconds on, draws the banner three rows lower.
qx_check "the banner walks down to row 6" banner_on_row 6
qx_expect_text 3 1 "                                                                              "
qx_release_snapshot
qx_keys F10
qx_check "F10 ends the saver" qx_wait_for "<N>ew Date" 2
qx_expect_text 1 28 " QX-Morlan Tarlovinesque+ "
qx_check "the saver is gone" bash -c "! grep -q 'Zentap' <<<\"\$1\"" _ "$(qx_screen)"
qx_keys Escape
qx_check "Esc quits" qx_wait_exit
qx_expect_exit_status 0

# --- December: the greeting with its tune ------------------------------------
qx_start --sound=none --start="1993-12-10 09:00:00"
qx_check "December greets" qx_wait_for "Season's Greetings" 3
qx_expect_colors 22 32 4 7
qx_check "the switch-off hint follows the tune" qx_wait_for "> to Deactivate JBells" 13
qx_expect_text 20 24 "Press <Alt-J> to Deactivate JBells"
qx_check "the hint line comes back" qx_wait_for "<N>ew Date" 5
qx_expect_text 22 18 "$hint_line"
notes=$(grep -c ' note ' "$QX_SOUND_LOG")
rests=$(grep -c ' rest ' "$QX_SOUND_LOG")
qx_check "25 notes and a rest in the sound log ($notes, $rests)" test "$notes" -eq 25 -a "$rests" -eq 1
# The lengths, in milliseconds, are rounded one by one: allow for that.
total=$(awk '$2 == "note" { t += $4 + $5 } $2 == "rest" { t += $3 } END { print t }' "$QX_SOUND_LOG")
qx_check "the tune lasts 10 seconds ($total ms)" test "$total" -ge 9970 -a "$total" -le 10030
qx_expect_log_line "$QX_SOUND_LOG" '^09:00:0[0-9]\.[0-9]+ note 660 219 31$'
qx_expect_log_line "$QX_SOUND_LOG" ' note 528 1750 250$'
qx_expect_log_line "$QX_SOUND_LOG" ' tone 125 2$'
# J switches the tune off; the next pass greets without it.
qx_keys j
qx_check "J shows the new state" qx_wait_for "Jingle Toggle Status:  OFF" 2
qx_keys Escape
qx_check "Esc quits" qx_wait_exit 5
qx_check "no second tune" test "$(grep -c ' note ' "$QX_SOUND_LOG")" -eq 25

qx_done
