#!/usr/bin/env bash
# The four signals that end a program from outside (SIGTERM, SIGHUP, SIGINT,
# SIGQUIT) in every state the calendar can wait in. Each ends it the way Esc
# does: status 0 (so no core dump, also for SIGQUIT), the terminal back on
# its normal screen with the cursor shown, the banner on it, and the
# settings file as it was. While the shell runs the calendar waits for it;
# SIGINT and SIGQUIT are then the shell's (Ctrl-C and Ctrl-\ at its prompt
# reach both) and the calendar runs on.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fault_states.sh"

banner="QX-Morlan Calendar - Thank you"

# The shell's own output, then its end.
leave_shell() {
  _qx_tmux send-keys -t qx -l "echo shell-was-here; exit"
  _qx_tmux send-keys -t qx Enter
}

# The normal screen keeps what the shell wrote; the banner goes below it, on
# a line of its own, not over the shell's first lines.
banner_below_shell() {
  qx_expect_text 1 1 "Type EXIT to Return"
  qx_check "$what: the banner below the shell's output" \
    bash -c "tmux -L '$QX_SERVER' capture-pane -p -t qx | sed -n '/^shell-was-here\$/,\$p' |
      grep -qx '$banner *'"
}

# signal, state, outcome: ends (at once), after_shell (ends once the shell
# has), runs_on (the calendar comes back after the shell and Esc ends it).
rows=(
  "TERM main ends" "HUP main ends" "INT main ends" "QUIT main ends"
  "TERM date_field ends" "HUP date_field ends" "INT date_field ends" "QUIT date_field ends"
  "TERM time_field ends" "HUP time_field ends" "INT time_field ends" "QUIT time_field ends"
  "TERM editor ends" "HUP editor ends" "INT editor ends" "QUIT editor ends"
  "TERM saver ends" "HUP saver ends" "INT saver ends" "QUIT saver ends"
  "TERM alarm ends" "HUP alarm ends" "INT alarm ends" "QUIT alarm ends"
  "TERM shell after_shell" "HUP shell after_shell" "INT shell runs_on" "QUIT shell runs_on"
)

for row in "${rows[@]}"; do
  read -r sig state outcome <<<"$row"
  what="SIG$sig in $state"
  if ! fault_enter "$state"; then
    qx_fail "$what: the calendar did not reach the state"
    continue
  fi
  qx_signal "$sig"
  case $outcome in
    after_shell)
      leave_shell
      qx_check "$what: the program ends after the shell" qx_wait_exit
      banner_below_shell
      ;;
    runs_on)
      leave_shell
      qx_check "$what: the calendar comes back" qx_wait_for "$FAULT_HINT" 3
      qx_check "$what: and is still running" test ! -s "$QX_STATUS_FILE"
      qx_keys Escape
      qx_check "$what: Esc then ends it" qx_wait_exit
      banner_below_shell
      ;;
    ends)
      qx_check "$what: the program ends" qx_wait_exit
      qx_expect_text 1 1 "$banner"
      ;;
  esac
  qx_expect_exit_status 0
  qx_expect_state 0 1
  qx_check "$what: the settings file is as it was" fault_settings_intact
done

qx_done
