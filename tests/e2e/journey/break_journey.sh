# With a one-minute work period and the pointer moving every second, the alert
# comes after about a minute, logs "Break time." once, holds Start Working back for
# five seconds, and after Enter the status window counts from the full period again.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
printf '[Settings]\r\nMinutes=1\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop
xdotool mousemove 200 200
e2e_start_app

visible_windows() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | wc -l; }
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
status_id=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
led_shot() {
    eval "$(xdotool getwindowgeometry --shell "$status_id")"
    /usr/bin/import -window root -crop "$((WIDTH / 2))x$((HEIGHT - 10))+$((X + WIDTH / 2))+$((Y + 5))" "$1"
}
sleep 1.5
led_shot "$E2E_ROOT/full.png"   # still waiting for the first activity: the full period

( x=200; while true; do x=$((x == 200 ? 260 : 200)); xdotool mousemove "$x" 200; sleep 1; done ) &
mover=$!
E2E_PIDS+=("$mover")
started=$SECONDS
e2e_wait_for 90 "the break alert" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 2 ]'
elapsed=$((SECONDS - started))
kill "$mover"
[ "$elapsed" -ge 55 ] && [ "$elapsed" -le 70 ] || e2e_fail "the alert came after ${elapsed}s, not about 60s"
[ "$(e2e_log_count "Break time.")" -eq 1 ] || e2e_fail "expected one 'Break time.' line"

alert_id=$(xdotool search --onlyvisible --name '^Tolvane$' | grep -v "^$status_id\$" | head -1)
xdotool windowactivate --sync "$alert_id" 2>/dev/null || xdotool windowfocus "$alert_id"
xdotool key Return   # during the hold: nothing happens
sleep 0.5
[ "$(visible_windows)" -ge 2 ] || e2e_fail "Enter closed the alert during the five-second hold"
sleep 5.5
xdotool windowactivate --sync "$alert_id" 2>/dev/null || xdotool windowfocus "$alert_id"
xdotool key Return
e2e_wait_for 5 "the alert to close" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -eq 1 ]'

# The first tick after closing shows the full period again.
match=0
for _ in $(seq 12); do
    led_shot "$E2E_ROOT/after.png"
    if [ "$(/usr/bin/compare -metric AE "$E2E_ROOT/full.png" "$E2E_ROOT/after.png" null: 2>&1)" = "0" ]; then
        match=1
        break
    fi
    sleep 0.2
done
[ "$match" -eq 1 ] || e2e_fail "the status window did not show the full period after the break"
[ "$(e2e_log_count "Break time.")" -eq 1 ] || e2e_fail "more than one 'Break time.' line"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: break journey (alert after ${elapsed}s)"
