#!/usr/bin/env bash
# A Ctrl-F10 shell that stops itself (bash's suspend, Ctrl-Z in a shell
# without job control) never leaves a dead terminal. Started from a shell
# with job control, the calendar stops along with it and the terminal is
# that shell's; fg brings back the Ctrl-F10 shell where it stopped. Where no
# job control is above the calendar (here the harness's sh), the shell is
# continued at once. A SIGTERM to the stopped calendar ends it once its shell
# has ended, as while the shell runs.
source "$(dirname "$0")/harness.sh" "$1"

home=$QX_TMP/home
mkdir -p "$home"
: >"$home/.bashrc"

# Types a line into the pane.
line() {
  _qx_tmux send-keys -t qx -l "$1"
  _qx_tmux send-keys -t qx Enter
}

# --- no job control above the calendar: the shell goes on at once ---------
QX_ENV=(SHELL=/bin/bash HOME="$home")
qx_start --sound=none --start="1993-01-15 10:00:00"
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
qx_keys C-F10
qx_check "the shell runs" qx_wait_for "Type EXIT to Return" 3
line "suspend"
line 'echo after-suspend-$((6 * 7))'
qx_check "the suspended shell goes on at once" qx_wait_for "after-suspend-42" 3
line "exit"
qx_check "exit comes back to the calendar" qx_wait_text 4 5 " 01-15-93 " 3
qx_keys Escape
qx_check "and Esc ends it" qx_wait_exit
qx_expect_exit_status 0

# --- started from bash with job control: the calendar stops along ----------
# The calendar is a job of an interactive bash in the pane. (A stopped job
# ends a command list there, so its status is asked for after its end.) A
# line 'echo at-$mark-...' says which shell answered.
# With "middle", the calendar is a job of a second bash started from it.
start_under_bash() {
  qx_stop
  QX_RUN=$((QX_RUN + 1))
  QX_SERVER=qx$$-$QX_RUN
  _qx_tmux -f /dev/null new-session -d -x 80 -y 25 -s qx -- \
    env -i PATH="$PATH" HOME="$home" TERM=tmux-256color LANG=C.UTF-8 PS1='outer$ ' \
    bash --norc --noprofile -i
  qx_wait_for 'outer$' 3 || return 1
  line "mark=outer" # bash's own, not exported: the shells below it lack it
  if [[ ${2-} == middle ]]; then
    line "PS1='middle\$ ' bash --norc --noprofile -i"
    qx_wait_for 'middle$' 3 || return 1
    line "mark=middle"
  fi
  line "SHELL=$1 PS1='inner\$ ' $QX_BIN --sound=none --config-dir='$QX_TMP/config$QX_RUN' --start='1993-01-15 10:00:00'"
  qx_wait_for "QX-Morlan" 5 && qx_keys C-F10 && qx_wait_for "Type EXIT to Return" 3
}

# The calendar's banner, then bash's prompt and the status of the job.
ended_well() {
  qx_wait_for "QX-Morlan Calendar - Thank you" 3 && qx_wait_for 'outer$' 3 &&
    line 'echo calendar-status=$?' && qx_wait_for "calendar-status=0" 3
}

# How the Ctrl-F10 shell stops itself, and what it is.
for row in "bash suspend" "dash ctrl-z"; do
  read -r name how <<<"$row"
  if ! start_under_bash "/bin/$name"; then
    qx_fail "$name: the shell did not start under bash"
    continue
  fi
  case $how in
    suspend) line "suspend" ;;
    ctrl-z)
      line "set +m" # no job control: the shell stays in the calendar's group
      _qx_tmux send-keys -t qx C-z
      ;;
  esac
  qx_check "$name $how: bash reports the calendar stopped" qx_wait_for "Stopped" 3
  line 'echo at-$mark-$((6 * 7))'
  qx_check "$name $how: the terminal is bash's" qx_wait_for "at-outer-42" 3
  line "fg"
  line 'echo at-$mark-$((6 * 7))'
  qx_check "$name $how: fg brings back the shell" qx_wait_for "at--42" 3
  line "exit"
  qx_check "$name $how: exit comes back to the calendar" qx_wait_text 4 5 " 01-15-93 " 3
  qx_keys Escape
  qx_check "$name $how: and Esc ends it" ended_well
done

# SIGTERM to the stopped calendar: bash continues it in the background, where
# it stops again until fg; then the shell goes on, and its end ends all.
if start_under_bash /bin/bash; then
  line "suspend"
  qx_check "TERM: stopped" qx_wait_for "Stopped" 3
  line "kill -TERM %1"
  line "fg"
  line 'echo at-$mark-$((6 * 7))'
  qx_check "TERM: the shell goes on after fg" qx_wait_for "at--42" 3
  line "exit"
  qx_check "TERM: the shell's end ends the calendar" ended_well
  qx_expect_state 0 1
else
  qx_fail "TERM: the shell did not start under bash"
fi

# The shell the calendar is a job of ends while both are stopped (exit, and
# exit again past bash's "There are stopped jobs"). The calendar is asked to
# end where the terminal is out of its reach: its shell is hung up, not
# continued into a terminal the outer shell has now, and the outer shell
# keeps the terminal and answers. No process of the calendar's is left.
if start_under_bash /bin/bash middle; then
  line "suspend"
  qx_check "shell above ends: stopped" qx_wait_for "Stopped" 3
  line "exit"
  qx_check "shell above ends: bash warns" qx_wait_for "There are stopped jobs" 3
  line "exit"
  qx_check "shell above ends: the calendar ends" \
    qx_wait_for "QX-Morlan Calendar - Thank you" 5
  line 'echo at-$mark-$((6 * 7))'
  qx_check "shell above ends: the outer shell has the terminal" qx_wait_for "at-outer-42" 3
  # The pane's processes but the outer shell, zombies left out.
  nothing_else() {
    local tty outer
    tty=$(_qx_tmux display -p -t qx '#{pane_tty}') || return 1
    outer=$(_qx_tmux display -p -t qx '#{pane_pid}') || return 1
    [[ -z "$(ps -o pid=,stat= -t "$tty" | awk -v outer="$outer" '$1 != outer && $2 !~ /^Z/')" ]]
  }
  qx_check "shell above ends: nothing else is left" _qx_until nothing_else
else
  qx_fail "shell above ends: the shell did not start under bash"
fi

qx_done
