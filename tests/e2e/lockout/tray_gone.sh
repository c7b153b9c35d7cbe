# The status window is closed to the tray, then the tray host goes away: the window
# comes back, so the program stays reachable.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop tray
tray=$VD_TRAY_PID
e2e_wait_for 10 "the tray" bash -c 'xdotool search --class trayer'
e2e_start_app

e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
# On a busy machine the window manager may not have given the window the focus yet
# when the first Alt+F4 comes, so it is pressed again while the window stays.
close_status_window() {
    local id
    id=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
    [ -z "$id" ] && return 0
    xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$id" ] && xdotool key alt+F4
    sleep 0.3
    [ -z "$(xdotool search --onlyvisible --name '^Tolvane$')" ]
}
export -f close_status_window
e2e_wait_for 20 "the status window to close" bash -c close_status_window

kill "$tray"
e2e_wait_for 10 "the status window to come back" \
    bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: the status window came back when the tray went away"
