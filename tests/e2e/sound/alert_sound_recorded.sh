# alert_sound_recorded.sh [default|mp3]: Test Alert with the default sound or with an
# MP3 file chosen as the sound, recorded through a null sink: the whole sound arrives,
# not a cut one, and the tray program itself never maps the media libraries.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/sound/pulse.sh"
e2e_setup
e2e_start_pulse
sound="$E2E_PROGRAM_DIR/break.wav"
if [ "${1:-default}" = mp3 ]; then
    sound="$E2E_ROOT/chime.mp3"
    sox -n -r 44100 -c 2 "$sound" synth 1.3 sine 660 fade 0 1.3 0.2 2>/dev/null ||
        e2e_skip "sox cannot write MP3 here (libsox-fmt-mp3)"
    printf '[Settings]\r\nSound=%s\r\n' "$sound" >"$E2E_PROGRAM_DIR/settings.ini"
fi
parecord --latency-msec=20 -d nullsink.monitor "$E2E_ROOT/recorded.wav" &
recorder=$!
E2E_PIDS+=("$recorder")
e2e_start_desktop
e2e_start_app

e2e_test_alert
e2e_wait_for 15 "the alert" grep -q "Break time" "$(e2e_log_file)"
e2e_wait_for 15 "the sound helper to start" bash -c "ps --ppid $E2E_APP_PID -o comm= | grep -q '^tolvane-sound$'"
e2e_wait_for 30 "the sound to end" bash -c "! ps --ppid $E2E_APP_PID -o comm= | grep -q '^tolvane-sound$'"
sleep 1   # the recorder's own latency
kill -INT "$recorder"
wait "$recorder" || true

kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
mapped=$(grep -E 'libQt6Multimedia|libgst|libpulse|libsndfile' "/proc/$E2E_APP_PID/maps" | awk '{ print $6 }' | sort -u || true)
[ -z "$mapped" ] || e2e_fail "the program mapped media libraries: $mapped"

expected=$(e2e_audible_seconds "$sound")
got=$(e2e_audible_seconds "$E2E_ROOT/recorded.wav")
awk -v e="$expected" -v g="$got" 'BEGIN { exit !(g >= e - 0.03 && g <= e + 0.1) }' ||
    e2e_fail "recorded ${got}s of sound, the file holds ${expected}s"
echo "ok: the whole ${1:-default} sound arrived (${got}s of ${expected}s)"
