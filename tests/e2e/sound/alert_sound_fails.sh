# alert_sound_fails.sh BELL_WATCH CASE: when the chosen sound cannot be played, Test
# Alert still shows the alert, the program survives, one default beep sounds and the
# helper says why. CASE is "not-audio" (a text file chosen as the sound, a sound
# server present) or "no-server" (a WAV file, no sound server to play it).
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/sound/pulse.sh"
bell_watch=$1
case=$2
e2e_setup
case $case in
not-audio)
    e2e_start_pulse
    printf 'not a sound\n' >"$E2E_ROOT/notes.wav"
    sound="$E2E_ROOT/notes.wav" reason='cannot play'
    ;;
no-server)
    command -v sox >/dev/null || e2e_skip "sox is needed to make the sound"
    sox -n -r 22050 -c 1 "$E2E_ROOT/tone.wav" synth 0.5 sine 440
    export PULSE_SERVER="unix:$E2E_ROOT/no-server"
    sound="$E2E_ROOT/tone.wav" reason='no sound output'
    ;;
*) e2e_fail "unknown case $case" ;;
esac
printf '[Settings]\r\nSound=%s\r\n' "$sound" >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop
"$bell_watch" >"$E2E_ROOT/bells.txt" &
E2E_PIDS+=($!)
e2e_wait_for 10 "the bell watch" grep -q ready "$E2E_ROOT/bells.txt"

e2e_start_app
e2e_test_alert
e2e_wait_for 15 "the alert" grep -q "Break time" "$(e2e_log_file)"
e2e_wait_for 15 "the default beep" grep -q bell "$E2E_ROOT/bells.txt"
e2e_wait_for 15 "the sound helper to end" bash -c "! ps --ppid $E2E_APP_PID -o comm= | grep -q '^tolvane-sound$'"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
[ "$(grep -c bell "$E2E_ROOT/bells.txt")" -eq 1 ] || e2e_fail "expected one beep: $(cat "$E2E_ROOT/bells.txt")"
grep -q "tolvane-sound: $reason" "$E2E_APP_LOG" || e2e_fail "the helper did not say why it could not play"
echo "ok ($case): the alert beeps and the program lives on"
