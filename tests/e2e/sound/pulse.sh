# Sourced by the sound tests after harness.sh: a PulseAudio server of the test's own
# with one null sink, so what the program plays can be recorded from its monitor.
# Ends the test with exit code 77 (skipped) where PulseAudio cannot run here.

e2e_skip() {
    echo "SKIP: $*"
    exit 77
}

# Starts the server on a socket in the test's folder and exports PULSE_SERVER.
e2e_start_pulse() {
    command -v pulseaudio >/dev/null && command -v parecord >/dev/null && command -v sox >/dev/null ||
        e2e_skip "pulseaudio, pulseaudio-utils and sox are needed to hear the sound"
    local dir="$E2E_ROOT/pulse"
    mkdir -p "$dir/home"
    HOME="$dir/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=no --disallow-exit \
        --load="module-null-sink sink_name=nullsink" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$dir/native" >"$dir/log.txt" 2>&1 &
    E2E_PIDS+=($!)
    export PULSE_SERVER="unix:$dir/native"
    local deadline=$((SECONDS + 20))
    until pactl info >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || e2e_skip "PulseAudio does not start here: $(tail -3 "$dir/log.txt")"
        sleep 0.1
    done
}

# e2e_audible_seconds FILE: the length from the first to the last sample above 1 %
# of full scale, channels mixed, so leading and trailing silence do not count.
e2e_audible_seconds() {
    sox "$1" -c 1 "$E2E_ROOT/audible.wav" silence 1 0.005 1% reverse silence 1 0.005 1% reverse
    soxi -D "$E2E_ROOT/audible.wav"
}

# The running sound helpers started by the program.
e2e_sound_helpers() { ps --ppid "$E2E_APP_PID" -o comm= | grep -c '^tolvane-sound$' || true; }

# Test Alert from the status window's own menu (the sixth item from the top).
e2e_test_alert() {
    e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
    local status_id before
    status_id=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
    before=$(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l)
    eval "$(xdotool getwindowgeometry --shell "$status_id")"
    xdotool mousemove $((X + 20)) $((Y + 20)) click 3
    e2e_wait_for 5 "the menu" bash -c "[ \"\$(xdotool search --onlyvisible --pid $E2E_APP_PID | wc -l)\" -gt $before ]"
    sleep 0.2
    xdotool key Down Down Down Down Down Down Return
}
