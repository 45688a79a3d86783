# The states the fault tables put the real calendar in, sourced by the
# fault_*_e2e.sh tests after harness.sh: the main screen, the date field (N),
# the time field (T), the title line editor (Ctrl-F5) with text typed and not
# saved, the screen saver (S), the alarm ringing, and the interactive shell
# (Ctrl-F10). Every state starts from a settings file the test can compare
# afterwards, so that whatever ends the program can be seen not to have
# damaged it.
#
#   fault_enter STATE      starts the calendar in STATE; false if it did not get there
#   fault_leave STATE      the keys that go back from STATE to the main screen
#   fault_mark STATE       "ROW COL TEXT": what STATE shows, where, at 80 x 25
#   fault_find TEXT        "ROW COL" of TEXT's first cell on the screen, or nothing
#   fault_settings_intact  the settings file as it was before the start

FAULT_STATES=(main date_field time_field editor saver alarm shell)
FAULT_HEADING="Fault Table Heading"
FAULT_HINT=" <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit "
# The interactive interpreter of the shell state.
QX_ENV=(SHELL=/bin/sh)

# A settings directory of its own for each start, holding a saved heading as
# the calendar leaves it: one 44-byte record, read-only.
_fault_settings() {
  FAULT_CONFIG=$QX_TMP/settings$((QX_RUN + 1))
  FAULT_SETTINGS_FILE=$FAULT_CONFIG/'!CAL$.$$$'
  mkdir -p "$FAULT_CONFIG"
  printf '%-40s\x00\xd4\xef\x47' "$FAULT_HEADING" >"$FAULT_SETTINGS_FILE"
  chmod 444 "$FAULT_SETTINGS_FILE"
  FAULT_SETTINGS_BYTES=$(od -An -tx1 -v "$FAULT_SETTINGS_FILE" | tr -d ' \n')
}

fault_settings_intact() {
  [[ "$(od -An -tx1 -v "$FAULT_SETTINGS_FILE" | tr -d ' \n')" == "$FAULT_SETTINGS_BYTES" &&
    "$(stat -c %a "$FAULT_SETTINGS_FILE")" == 444 &&
    "$(ls -A "$FAULT_CONFIG")" == '!CAL$.$$$' ]]
}

fault_enter() {
  _fault_settings
  if [[ $1 == alarm ]]; then
    # A second before the alarm: it rings at once.
    qx_start --sound=none --start="1993-06-15 09:59:59" --config-dir="$FAULT_CONFIG" A:10:00
  else
    qx_start --sound=none --start="1993-06-15 09:00:00" --config-dir="$FAULT_CONFIG"
  fi
  qx_wait_for "$FAULT_HEADING" || return 1
  case $1 in
    main) qx_wait_for "$FAULT_HINT" ;;
    date_field) qx_keys n && qx_wait_for "Enter New Date:" ;;
    time_field) qx_keys t && qx_wait_for "Enter New Time" ;;
    editor) qx_keys C-F5 && qx_wait_for "Title:" && qx_type "unsaved" && qx_wait_for "Unsaved" ;;
    saver) qx_keys s && qx_wait_for "Key To Return to Zentap" 3 ;;
    alarm) qx_wait_for "Turn Time Alarm Off" 5 ;;
    shell) qx_keys C-F10 && qx_wait_for "Type EXIT to Return" 3 ;;
  esac
}

fault_leave() {
  case $1 in
    date_field | time_field) qx_keys Escape ;;
    editor) qx_keys Escape Escape ;;
    saver) _qx_tmux send-keys -t qx F10 ;;
    alarm) qx_keys q ;;
    shell)
      _qx_tmux send-keys -t qx -l "exit"
      _qx_tmux send-keys -t qx Enter
      ;;
  esac
}

fault_mark() {
  case $1 in
    main) echo "22 19 <N>ew Date <PgUp/PgDn> Yr <←→> Mo <Esc>Exit" ;;
    date_field) echo "22 28 Enter New Date:" ;;
    time_field) echo "22 22 Enter New Time (Hr:Mn:Sc):" ;;
    editor) echo "22 18 Title:  Unsaved" ;;
    # The banner walks down the screen; its column is what stays.
    saver) echo "0 35 Key To Return to Zentap" ;;
    alarm) echo "20 21 Press <Any Key> to Turn Time Alarm Off.." ;;
    shell) echo "1 1 Type EXIT to Return" ;;
  esac
}

fault_find() {
  qx_screen | python3 -c '
import sys
text = sys.argv[1]
for row, line in enumerate(sys.stdin.read().split("\n"), 1):
    col = line.find(text)
    if col >= 0:
        print(row, col + 1)
        break
' "$1"
}
