# Without a tray host: Test Alert from the status window's menu; while the alert is
# open the menu still opens, the frame offers no minimise and a minimised alert comes
# straight back; Exit then ends the program with one log line.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop none
e2e_start_app

visible() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | wc -l; }
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
status_id=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
app_windows() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l; }
# Opens the menu by a right click on the status window, waits for it to show, then
# types the keys given.
menu() {
    local before
    before=$(app_windows)
    eval "$(xdotool getwindowgeometry --shell "$status_id")"
    xdotool mousemove $((X + 20)) $((Y + 20)) click 3
    e2e_wait_for 5 "the menu" bash -c "[ \"\$(xdotool search --onlyvisible --pid $E2E_APP_PID | wc -l)\" -gt $before ]"
    sleep 0.2
    [ $# -eq 0 ] || xdotool key "$@"
}

menu Down Down Down Down Down Down Return   # Test Alert
e2e_wait_for 5 "the alert" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 2 ]'
alert_id=$(xdotool search --onlyvisible --name '^Tolvane$' | grep -v "^$status_id\$" | head -1)

# The frame may only move the alert: functions "move", decorations border and title.
xprop -id "$alert_id" _MOTIF_WM_HINTS | grep -q '= 0x3, 0x4, 0xa, 0x0, 0x0' ||
    e2e_fail "alert frame hints: $(xprop -id "$alert_id" _MOTIF_WM_HINTS)"

shown=$(app_windows)
menu   # opens while the alert is shown, or the wait fails
xdotool key Escape
e2e_wait_for 5 "the menu to close" bash -c "[ \"\$(xdotool search --onlyvisible --pid $E2E_APP_PID | wc -l)\" -le $shown ]"

xdotool windowminimize "$alert_id" 2>/dev/null || true
sleep 1
e2e_wait_for 5 "the alert to come back" bash -c "xprop -id $alert_id WM_STATE | grep -q Normal"
[ "$(visible)" -ge 2 ] || e2e_fail "the alert is no longer visible"

menu Up Return   # Exit, while the alert is open
e2e_wait_for 5 "the program to end" bash -c "! kill -0 $E2E_APP_PID"
[ "$(e2e_log_count "Software terminated by user.")" -eq 1 ] || e2e_fail "expected one 'Software terminated by user.' line"
echo "ok: menu, no minimise and Exit while the alert is open"
