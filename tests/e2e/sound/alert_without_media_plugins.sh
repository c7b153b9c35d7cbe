# Without any media plugins (what an install without recommended packages gives),
# Test Alert still shows the alert, the program survives, and the default beep sounds.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/sound/pulse.sh"
bell_watch=$1
e2e_setup
# A sound server, so the missing plugins are the only thing in the way.
e2e_start_pulse
e2e_start_desktop
"$bell_watch" >"$E2E_ROOT/bells.txt" &
E2E_PIDS+=($!)
e2e_wait_for 10 "the bell watch" grep -q ready "$E2E_ROOT/bells.txt"

export GST_PLUGIN_SYSTEM_PATH_1_0=/nonexistent GST_PLUGIN_PATH=/nonexistent \
       GST_REGISTRY_1_0="$E2E_ROOT/registry.bin"
e2e_start_app
e2e_test_alert
e2e_wait_for 15 "the alert" grep -q "Break time" "$(e2e_log_file)"
e2e_wait_for 15 "the default beep" grep -q bell "$E2E_ROOT/bells.txt"
e2e_wait_for 15 "the sound helper to end" bash -c "! ps --ppid $E2E_APP_PID -o comm= | grep -q '^tolvane-sound$'"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
[ "$(grep -c bell "$E2E_ROOT/bells.txt")" -eq 1 ] || e2e_fail "expected one beep: $(cat "$E2E_ROOT/bells.txt")"
grep -q 'no audio decoders' "$E2E_APP_LOG" || e2e_fail "the helper did not say why it could not play"
echo "ok: without media plugins the alert beeps and the program lives on"
