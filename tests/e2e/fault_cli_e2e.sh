#!/usr/bin/env bash
# Bad command lines as one table, given to the real program on a terminal:
# unknown options, malformed --start values, an overlong option or value
# (100 KB), bytes that are no UTF-8, values no option takes. Each is refused
# with one message on standard error that starts with "qxcal:", exit status
# 2, and the terminal untouched: nothing on it, never the alternate screen.
# What the calendar takes on purpose stays taken: a --start year outside
# 1992 to 1999 opens the calendar as its rules say, and an argument of 100 KB
# of random bytes gets the notice for a bad date parameter; both then answer
# Esc.
source "$(dirname "$0")/harness.sh" "$1"

real_bin=$QX_BIN
args_file=$QX_TMP/args
err_file=$QX_TMP/stderr
# The row's words come from a file, so that no length or byte of them has
# to pass through tmux's command line; standard error goes to a file.
cat >"$QX_TMP/cli" <<'EOF'
#!/bin/bash
mapfile -d '' -t row <"$FAULT_ARGS"
exec "$FAULT_BIN" "$@" "${row[@]}" 2>"$FAULT_ERR"
EOF
chmod +x "$QX_TMP/cli"

long_digits=$(head -c 102400 /dev/zero | tr '\0' 9)
long_name=$(head -c 102400 /dev/zero | tr '\0' x)
random_bytes=$(python3 -c 'import random, sys
r = random.Random(2)
sys.stdout.buffer.write(bytes(r.randrange(1, 256) for _ in range(102400)))')
start=(--sound=none "--start=1993-06-15 10:00:00")

words_for() {
  case $1 in
    unknown_long) words=(--bogus) ;;
    unknown_short) words=(-q) ;;
    start_word) words=(--start=tomorrow) ;;
    start_no_such_day) words=(--start=1993-02-30) ;;
    start_hour_24) words=("--start=1993-06-15 24:00:00") ;;
    start_empty) words=(--start=) ;;
    start_without_value) words=(--start) ;;
    start_100k) words=("--start=$long_digits") ;;
    option_100k) words=("--$long_name") ;;
    start_not_utf8) words=($'--start=\xff\xfe1993-06-15') ;;
    option_not_utf8) words=($'--\xff\xc3(') ;;
    clock_bogus) words=(--clock=bogus) ;;
    sound_bogus) words=(--sound=bogus) ;;
    sound_log_nowhere) words=(--sound-log=/nonexistent/qxcal/sound.log) ;;
    help_with_value) words=(--help=yes) ;;
    year_1991) words=(--sound=none "--start=1991-06-15 10:00:00") ;;
    year_0001) words=(--sound=none "--start=0001-01-01 10:00:00") ;;
    year_2095) words=(--sound=none "--start=2095-06-15 10:00:00") ;;
    argument_100k_bytes) words=("${start[@]}" "$random_bytes") ;;
  esac
}

# name, then "refused" or what the calendar shows when it takes the line.
rows=(
  "unknown_long refused" "unknown_short refused" "start_word refused"
  "start_no_such_day refused" "start_hour_24 refused" "start_empty refused"
  "start_without_value refused" "start_100k refused" "option_100k refused"
  "start_not_utf8 refused" "option_not_utf8 refused" "clock_bogus refused"
  "sound_bogus refused" "sound_log_nowhere refused" "help_with_value refused"
  "year_1991 Date_Validation_Indicated!" "year_0001 Date_Validation_Indicated!"
  "year_2095 June_1995" "argument_100k_bytes Invalid_Date_Parameter"
)

QX_BIN=$QX_TMP/cli
QX_ENV=(FAULT_ARGS="$args_file" FAULT_ERR="$err_file" FAULT_BIN="$real_bin")
for row in "${rows[@]}"; do
  read -r name shows <<<"$row"
  shows=${shows//_/ }
  words_for "$name"
  printf '%s\0' "${words[@]}" >"$args_file"
  : >"$err_file"
  qx_start
  if [[ $shows == refused ]]; then
    qx_check "$name: refused at once" qx_wait_exit 3
    qx_expect_exit_status 2
    qx_check "$name: one message, starting with qxcal:" \
      bash -c '[[ $(head -c 7 "$1") == "qxcal: " && $(wc -l <"$1") -le 2 ]]' _ "$err_file"
    qx_check "$name: nothing on the terminal" test -z "$(qx_screen | tr -d ' \n')"
  else
    qx_check "$name: the calendar shows '$shows'" qx_wait_for "$shows" 5
    qx_check "$name: and the main screen" qx_wait_for "<N>ew Date" 5
    qx_keys Escape
    qx_check "$name: Esc ends it" qx_wait_exit
    qx_expect_exit_status 0
    qx_expect_screen_has "QX-Morlan Calendar - Thank you"
    qx_check "$name: nothing on standard error" test ! -s "$err_file"
  fi
  qx_expect_state 0 1
done

# Away from a terminal: status 1 and a message that names the stream that is
# not one, the other a terminal in tmux.
cat >"$QX_TMP/notty" <<'EOF'
#!/bin/bash
case $FAULT_STREAM in
  input) exec "$FAULT_BIN" "$@" </dev/null 2>"$FAULT_ERR" ;;
  output) "$FAULT_BIN" "$@" 2>"$FAULT_ERR" | cat >/dev/null; exit "${PIPESTATUS[0]}" ;;
  both) exec "$FAULT_BIN" "$@" </dev/null 2>"$FAULT_ERR" >/dev/null ;;
esac
EOF
chmod +x "$QX_TMP/notty"
QX_BIN=$QX_TMP/notty
for row in "input:standard input is" "output:standard output is" \
  "both:standard input and output are"; do
  stream=${row%%:*}
  QX_ENV=(FAULT_STREAM="$stream" FAULT_ERR="$err_file" FAULT_BIN="$real_bin")
  : >"$err_file"
  qx_start
  qx_check "$stream not a terminal: refused at once" qx_wait_exit 3
  qx_expect_exit_status 1
  qx_check "$stream not a terminal: says so" grep -qxF \
    "qxcal: ${row#*:} not a terminal; run the calendar in a terminal, not from or into a pipe or a file" \
    "$err_file"
done

qx_done
