# Typing into another window while the break alert appears: every key still reaches
# that window, the alert is neither put off nor dismissed, and once the keys have
# been quiet for a moment the alert takes the keyboard, where Enter then starts work.
# $1: the PostponeLimit setting ("5 more minutes" offered or not).
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
limit=${1:?postpone limit}
e2e_setup
printf '[Settings]\r\nPostponeLimit=%s\r\n' "$limit" >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop none
e2e_start_app
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
status_id=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)

# A window that records every key press it receives.
xev -name typing -event keyboard >"$E2E_ROOT/keys.txt" 2>/dev/null &
E2E_PIDS+=($!)
e2e_wait_for 10 "the typing window" bash -c 'xdotool search --onlyvisible --name "^typing\$"'
typing_id=$(xdotool search --onlyvisible --name '^typing$' | head -1)
xdotool windowactivate --sync "$typing_id" 2>/dev/null || xdotool windowfocus --sync "$typing_id"

text="the quick brown fox jumps over the lazy dog and keeps on typing across the break alert"
text="$text while it comes up, then goes on typing a little longer so that the alert surely appears"
pressed() { grep -c '^KeyPress event' "$E2E_ROOT/keys.txt" || true; }
xdotool type --delay 60 "$text" &
typer=$!
E2E_PIDS+=("$typer")
e2e_wait_for 10 "the first keys" bash -c "[ \$(grep -c '^KeyPress event' '$E2E_ROOT/keys.txt') -ge 5 ]"

"$E2E_PROGRAM_DIR/tolvane" --test-alert >>"$E2E_APP_LOG" 2>&1 || e2e_fail "--test-alert failed"
e2e_wait_for 5 "the alert" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 2 ]'
kill -0 "$typer" 2>/dev/null || e2e_fail "the typing ended before the alert came; too short a text"
wait "$typer" || true

got=$(pressed)
[ "$got" -eq "${#text}" ] || e2e_fail "the typing window got $got of ${#text} keys"
[ "$(e2e_log_count "Break postponed for 5 minutes.")" -eq 0 ] || e2e_fail "typing put the break off"
alert_id=$(xdotool search --onlyvisible --name '^Tolvane$' | grep -v "^$status_id\$" | head -1)
[ -n "$alert_id" ] || e2e_fail "typing closed the alert"
eval "$(xdotool getwindowgeometry --shell "$alert_id")"
[ "$WIDTH" -ge 500 ] || e2e_fail "typing dismissed the alert (${WIDTH}x${HEIGHT})"

# Quiet now: the alert takes the keyboard.
e2e_wait_for 10 "the alert to take the keyboard" bash -c "[ \"\$(xdotool getwindowfocus)\" = $alert_id ]"
# Start Working is offered five seconds after the alert came; Enter then ends it.
e2e_wait_for 15 "Enter to end the alert" bash -c "xdotool key Return; sleep 0.3; [ \"\$(xdotool search --onlyvisible --name '^Tolvane\$' | wc -l)\" -eq 1 ]"
[ "$(e2e_log_count "Break time.")" -eq 1 ] || e2e_fail "expected one 'Break time.' line"
echo "ok: typing across the alert (PostponeLimit=$limit)"
