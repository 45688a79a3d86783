#!/usr/bin/env bash
# Sound through ALSA without a sound card: ALSA's file plugin stands in for
# the default device, and the WAV it writes shows what would have been heard.
# A refused key must sound as a 125 Hz square wave for 2 clock ticks.
source "$(dirname "$0")/harness.sh" "$1"

wav=$QX_TMP/out.wav
cat >"$QX_TMP/asound.conf" <<CONF
pcm.!default {
  type file
  slave.pcm "null"
  file "$wav"
  format "wav"
}
CONF
QX_ENV=(ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$QX_TMP/asound.conf)
qx_start --start="1993-01-15 10:00:00" --sound=alsa
qx_check "the calendar shows" qx_wait_for "QX-Morlan"
qx_keys q
qx_check "the tone is logged" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
sleep 1.5  # the device is let go a second after the last tone
qx_keys Escape
qx_check "the program ends" qx_wait_exit
qx_expect_exit_status 0

# Frequency from the sign changes, length from the sounding samples.
measured=$(python3 - "$wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
rate, n = w.getframerate(), w.getnframes()
data = struct.unpack("<%dh" % n, w.readframes(n))
loud = [i for i, v in enumerate(data) if v != 0]
seg = data[loud[0]:loud[-1] + 1]
cross = [i for i in range(1, len(seg)) if (seg[i] > 0) != (seg[i - 1] > 0)]
hz = (len(cross) - 1) / 2 / ((cross[-1] - cross[0]) / rate)
print("%.1f %.3f" % (hz, len(loud) / rate * 18.2065))
PY
)
read -r hz ticks <<<"$measured"
qx_check "125 Hz, not $hz" python3 -c "import sys; sys.exit(abs($hz - 125) > 1)"
qx_check "2 ticks long, not $ticks" python3 -c "import sys; sys.exit(abs($ticks - 2) > 0.05)"

# Music keeps its timing on the device: the December tune's notes, back to
# back, span in the WAV what the sound log says they should.
rm -f "$wav"
qx_start --start="1993-12-15 10:00:00" --sound=alsa
qx_check "the tune is queued" qx_wait_for_log "$QX_SOUND_LOG" ' note ' 3
sleep 12  # the tune, and the second the device is held afterwards
qx_keys Escape
qx_check "the program ends" qx_wait_exit
spans=$(python3 - "$wav" "$QX_SOUND_LOG" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1])
rate, n = w.getframerate(), w.getnframes()
data = struct.unpack("<%dh" % n, w.readframes(n))
# Runs of sound; each note is one, since its silent eighth parts it from the next.
runs, start = [], None
for i, v in enumerate(data):
    if v and start is None:
        start = i
    elif not v and start is not None:
        runs.append((start, i))
        start = None
if start is not None:
    runs.append((start, n))
planned, notes, trailing = 0.0, 0, 0.0
for line in open(sys.argv[2]):
    f = line.split()
    if f[1] == "note":
        planned += (int(f[3]) + int(f[4])) / 1000
        trailing = int(f[4]) / 1000
        notes += 1
    elif f[1] == "rest":
        planned += int(f[2]) / 1000
        trailing += int(f[2]) / 1000
played = (runs[notes - 1][1] - runs[0][0]) / rate
print("%.3f %.3f" % (played, planned - trailing))
PY
)
read -r played planned <<<"$spans"
qx_check "the tune played for ${played}s of its ${planned}s" \
  python3 -c "import sys; sys.exit(abs($played - $planned) > 0.03)"

# The sound library is loaded when the first sound is due, and with
# --sound=none never.
asound_mapped() { grep -q libasound "/proc/$(qx_pid)/maps"; }
asound_absent() { ! asound_mapped; }
rm -f "$wav"
qx_start --start="1993-01-15 10:00:00"
qx_check "auto: the calendar shows" qx_wait_for "QX-Morlan"
qx_check "auto: no sound library before the first sound" asound_absent
qx_keys q
qx_check "auto: the tone is logged" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
sleep 0.3
qx_check "auto: the sound library once a sound was due" asound_mapped
sleep 1.5
qx_keys Escape
qx_check "auto: the program ends" qx_wait_exit
qx_check "auto: the tone reached the device" test -s "$wav"
qx_start --start="1993-01-15 10:00:00" --sound=none
qx_check "none: the calendar shows" qx_wait_for "QX-Morlan"
qx_keys q
qx_check "none: the tone is logged" qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
sleep 0.3
qx_check "none: never the sound library" asound_absent
qx_keys Escape

# No device at all: --sound=alsa is refused at start, auto goes on silently.
QX_ENV=(ALSA_CONFIG_PATH=/dev/null)
qx_start --sound=alsa
qx_check "--sound=alsa without a device ends" qx_wait_exit
qx_expect_exit_status 2
qx_check "--sound=alsa without a device: ALSA's own reason" bash -c \
  "tmux -L '$QX_SERVER' capture-pane -J -p -t qx | grep -qF \"used here: ALSA's default device: No such file\""
qx_start --start="1993-01-15 10:00:00"
qx_check "auto without a device: the calendar, and nothing printed over it" qx_wait_for "QX-Morlan"
qx_keys q
qx_wait_for_log "$QX_SOUND_LOG" 'tone 125 2$' 2
qx_expect_text 1 1 "┌──"
qx_check "no ALSA message on the screen" bash -c "! tmux -L '$QX_SERVER' capture-pane -p -t qx | grep -q ALSA"

qx_done
