#!/usr/bin/env bash
# 10,000 random bytes typed into the real calendar, then Esc. The bytes come
# from a fixed seed, so every run types the same ones, in chunks of 100; what
# they do is hostile by design and not predicted here: they open fields, the
# alarm entry, the search, the title editor and the saver, type into them,
# set the calendar's clock, and may end the program (a lone Esc reaches the
# main screen now and then). Which chunk finds the program in which state
# depends on how long its waits take, so the test checks what must hold on
# every path instead of one path:
# - after each chunk the program has either read all of it and still answers
#   (the F10 sent after the chunk reaches its key log; F10 also ends the
#   saver, which would otherwise swallow every later chunk), or it has ended
#   cleanly: status 0, its terminal back on the normal screen with the cursor
#   shown and the banner on it. An ended program is started again and the
#   bytes go on where they were;
# - after the last chunk, F10 and Esc, pressed until the program ends (each
#   press leaves one field, question or screen), end it cleanly;
# - it wrote nothing but its settings file.
# The interactive shell is /bin/true, so the one path to a shell (Ctrl-F10)
# can never hand random bytes to a real command line.
source "$(dirname "$0")/harness.sh" "$1"

QX_ENV=(SHELL=/bin/true)
banner="QX-Morlan Calendar - Thank you"
chunk_bytes=100  # below the 256 bytes the program reads at once
total_bytes=10000

mapfile -t chunks < <(python3 - "$total_bytes" "$chunk_bytes" <<'PY'
import random, sys
total, size = int(sys.argv[1]), int(sys.argv[2])
r = random.Random(1993)
data = bytes(r.getrandbits(8) for _ in range(total))
for i in range(0, total, size):
    print(" ".join("%02x" % b for b in data[i:i + size]))
PY
)

# The program runs in an empty working directory of its own.
mkdir "$QX_TMP/cwd" && cd "$QX_TMP/cwd" || exit 1

start() {
  qx_start --sound=none --start="1993-06-15 09:00:00"
  qx_check "round $((starts + 1)): the calendar shows" qx_wait_for "June 1993"
  starts=$((starts + 1))
}

ended_cleanly() {
  qx_expect_exit_status 0
  qx_expect_state 0 1
  qx_expect_screen_has "$banner"
}

# Until F10 is the last key the program read, sending it again where the
# bytes before it left a sequence that swallowed it; false if the program
# neither reads it nor ends.
answers() {
  local try i sent
  for ((try = 0; try < 3; try++)); do
    sent=$(grep -c '^F10$' "$QX_KEY_LOG")
    # Longer than the Esc delay: a sequence the chunk left open has ended.
    sleep 0.06
    _qx_tmux send-keys -t qx -H 1b 5b 32 31 7e
    for ((i = 0; i < 100; i++)); do
      [[ -s "$QX_STATUS_FILE" ]] && return 0
      [[ "$(grep -c '^F10$' "$QX_KEY_LOG")" -gt $sent && "$(tail -n 1 "$QX_KEY_LOG")" == F10 ]] &&
        return 0
      sleep 0.02
    done
  done
  return 1
}

starts=0 ended=0
start
for ((c = 0; c < ${#chunks[@]}; c++)); do
  # shellcheck disable=SC2086
  _qx_tmux send-keys -t qx -H ${chunks[c]}
  qx_check "chunk $c: the program reads it and answers, or has ended" answers
  if [[ -s "$QX_STATUS_FILE" ]]; then
    ended=$((ended + 1))
    ended_cleanly
    ((c + 1 < ${#chunks[@]})) && start
  fi
done

if [[ ! -s "$QX_STATUS_FILE" ]]; then
  # F10 with every Esc: a command still waiting (J, Alt-F1 and others wait
  # seconds) may start the saver from typed-ahead keys after an earlier F10
  # was read, and the saver traps only an F10 typed while it runs.
  for ((i = 0; i < 10; i++)); do
    qx_keys F10 Escape
    qx_wait_exit 2 && break
  done
  qx_check "after the bytes, Esc ends the program" test -s "$QX_STATUS_FILE"
  ended_cleanly
fi
echo "$total_bytes bytes in $starts runs; $ended of them ended by the bytes themselves"
qx_check "nothing written in the working directory" test -z "$(ls -A)"
written=$(cd "$QX_TMP" && find run*/config -mindepth 1 ! -name '!CAL$.$$$')
qx_check "nothing in the settings directories but the settings file: ${written:-none}" test -z "$written"

qx_done
