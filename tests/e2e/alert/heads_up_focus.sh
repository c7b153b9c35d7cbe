# The heads-up before a break leaves the keyboard with the window the user types in:
# that window stays the active one and gets every key while the notice shows, also
# after a click on the notice; the notice sits in the corner of the pointer's monitor.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/alert/screens.sh"
e2e_setup
e2e_start_desktop none
screens_split
xdotool mousemove 1900 400
# The heads-up longer than the work time shows as soon as the countdown runs.
printf '[Settings]\r\nMinutes=1\r\nHeadsUpSeconds=300\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_app
e2e_wait_for 15 "the status window" bash -c '[ -n "$(xdotool search --onlyvisible --name "^Tolvane\$")" ]'

# A window that records every key press it receives, with the keyboard.
xev -name typing -event keyboard >"$E2E_ROOT/keys.txt" 2>/dev/null &
E2E_PIDS+=($!)
e2e_wait_for 10 "the typing window" bash -c 'xdotool search --onlyvisible --name "^typing\$"'
typing_id=$(xdotool search --onlyvisible --name '^typing$' | head -1)
xdotool windowactivate --sync "$typing_id" 2>/dev/null || xdotool windowfocus --sync "$typing_id"
e2e_wait_for 10 "the typing window to be active" bash -c "[ \"\$(xdotool getactivewindow)\" = $typing_id ]"
pressed() { grep -c '^KeyPress event' "$E2E_ROOT/keys.txt" || true; }
still_typing_here() {
    [ "$(xdotool getactivewindow)" = "$typing_id" ] || e2e_fail "$1: the active window is $(xdotool getactivewindow), not the typing window"
}

# Typing starts the countdown, and the heads-up comes while the keys go on.
text="the quick brown fox jumps over the lazy dog while a small notice says a break is near"
xdotool type --delay 60 "$text" &
typer=$!
E2E_PIDS+=("$typer")
export -f screens_heads_up
e2e_wait_for 20 "the heads-up" bash -c '[ -n "$(screens_heads_up)" ]'
kill -0 "$typer" 2>/dev/null || e2e_fail "the typing ended before the heads-up came; too short a text"
notice=$(screens_heads_up)
still_typing_here "as the heads-up appeared"
wait "$typer" || true
got=$(pressed)
[ "$got" -eq "${#text}" ] || e2e_fail "the typing window got $got of ${#text} keys"
still_typing_here "after typing across the heads-up"

at=$(screens_geometry "$notice")
screens_in_corner "$at" "$RIGHT_MONITOR" || e2e_fail "the heads-up is at $at, not in the corner of the pointer's monitor"

# A click on the notice's text gives it no keyboard either.
read -r x y _ _ <<<"$at"
xdotool mousemove $((x + 20)) $((y + 15)) click 1
xdotool type --delay 60 "more"
e2e_wait_for 10 "the keys typed after a click on the heads-up to reach the typing window" bash -c "[ \$(grep -c '^KeyPress event' '$E2E_ROOT/keys.txt') -ge $((${#text} + 4)) ]"
[ -n "$(screens_heads_up)" ] || e2e_fail "the heads-up went away before the break"
still_typing_here "after a click on the heads-up"
[ "$(e2e_log_count "Break time.")" -eq 0 ] || e2e_fail "the break came before the checks ended"
echo "ok: the heads-up leaves the keyboard with the typing window"
