# Short breaks in real time: after a minute of work a small window asks the user to
# look away, appears without taking the keyboard, lies inside the screen, and closes
# by itself once the pointer has stood still for the short break's length.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
printf '[Settings]\r\nShortBreakMinutes=1\r\nShortBreakSeconds=5\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop
xdotool mousemove 200 200
e2e_start_app
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'

( x=200; while true; do x=$((x == 200 ? 260 : 200)); xdotool mousemove "$x" 200; sleep 1; done ) &
mover=$!
E2E_PIDS+=("$mover")
started=$SECONDS
title='^Look into the distance for [0-9]+ seconds?$'
e2e_wait_for 90 "the short break" bash -c "xdotool search --onlyvisible --name '$title'"
elapsed=$((SECONDS - started))
[ "$elapsed" -ge 55 ] && [ "$elapsed" -le 70 ] || e2e_fail "the short break came after ${elapsed}s, not about 60s"
short_id=$(xdotool search --onlyvisible --name "$title" | head -1)
[ "$(xdotool getactivewindow 2>/dev/null || echo none)" != "$short_id" ] || e2e_fail "the short break took the keyboard"
eval "$(xdotool getwindowgeometry --shell "$short_id")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 800 ] \
    || e2e_fail "the short break is not inside the screen: ${WIDTH}x${HEIGHT}+${X}+${Y}"
[ "$(e2e_log_count "Short break.")" -eq 0 ] || e2e_fail "a short break was logged before it was taken"

# Still for its five seconds: it closes by itself, taken.
kill "$mover"
e2e_wait_for 12 "the short break to close" bash -c "! xdotool search --onlyvisible --name '$title'"
e2e_wait_for 5 "the log line" bash -c "grep -q '> Short break.'\$'\\r' '$(e2e_log_file)'"
[ "$(e2e_log_count "Short break.")" -eq 1 ] || e2e_fail "expected one 'Short break.' line"
[ "$(e2e_log_count "Break time.")" -eq 0 ] || e2e_fail "the regular alert came"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: short break (after ${elapsed}s)"
