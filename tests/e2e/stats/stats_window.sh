# Test Alert from the menu, then the break of a one-minute work period, each ended
# with "Start Working" once it is offered, then "Statistics...": the window's "Copy as
# CSV" puts today's line on the clipboard with one break due and skipped and one
# alert ended with "Start Working": the test alert is not counted. The program itself
# never maps the database libraries.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh"
e2e_setup
printf '[Settings]\r\nMinutes=1\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop
xdotool mousemove 200 200
e2e_start_app
pid=$E2E_APP_PID
e2e_wait_status_window "$pid"
status=$(e2e_status_window "$pid")

e2e_menu_item "$pid" "$E2E_MENU_TEST_ALERT"
# Big windows only: the tray icon's window carries the program's name too.
alert_window() { e2e_windows_named "$pid" Tolvane | grep -vx "$status" | head -1 || true; }
e2e_wait_for 15 "the break alert" bash -c "source '$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh'; e2e_windows_named $pid Tolvane | grep -vxq '$status'"
alert=$(alert_window)
[ -n "$alert" ] || e2e_fail "no alert window"
# Enter does nothing during the five-second hold and then means "Start Working".
press_start_working() {
    xdotool windowactivate --sync "$alert" 2>/dev/null || xdotool windowfocus "$alert" 2>/dev/null || true
    xdotool key Return
    sleep 0.3
    [ -z "$(alert_window)" ]
}
e2e_wait_for 20 "the test alert to end with Start Working" press_start_working

xdotool mousemove 260 200 # activity starts the work period
e2e_wait_for 90 "the break alert" bash -c "source '$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh'; e2e_windows_named $pid Tolvane | grep -vxq '$status'"
alert=$(alert_window)
[ -n "$alert" ] || e2e_fail "no alert window for the break"
e2e_wait_for 20 "the break's alert to end with Start Working" press_start_working

e2e_menu_item "$pid" "$E2E_MENU_STATISTICS"
window=$(e2e_window_named Statistics "$pid")
today=$(date +%F)
copied_today() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null || true
    xdotool key space   # "Copy as CSV" has the focus
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep "^$today," >"$E2E_ROOT/today.csv"
}
e2e_wait_for 20 "today's line in the copied statistics" copied_today
# By the names in the header line, not by position.
figure() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | python3 -c '
import csv, sys
rows = {r["date"]: r for r in csv.DictReader(sys.stdin)}
print(rows[sys.argv[1]][sys.argv[2]])' "$today" "$1"
}
day=$today
due=$(figure breaks_due) skipped=$(figure breaks_skipped) shown=$(figure alerts_shown)
start_working=$(figure alerts_start_working)
[ "$due" = 1 ] || e2e_fail "breaks due today: '$due', not 1 ($(cat "$E2E_ROOT/today.csv"))"
[ "$skipped" = 1 ] || e2e_fail "breaks skipped today: '$skipped', not 1"
[ "$shown" = 1 ] || e2e_fail "alerts shown today: '$shown', not 1 (the test alert is not counted)"
[ "$start_working" = 1 ] || e2e_fail "alerts ended with Start Working: '$start_working', not 1"
[ -s "$E2E_PROGRAM_DIR/statistics.db" ] || e2e_fail "no statistics.db beside settings.ini"
if grep -qE 'libsqlite3|libQt6Sql|qsqlite' "/proc/$pid/maps"; then
    e2e_fail "the program mapped the database libraries"
fi
kill -0 "$pid" || e2e_fail "the program ended"
echo "ok: statistics window shows today's alert ($day: $shown shown, $start_working with Start Working)"
