# With a one-minute work period, a break that falls due while the desktop asks not
# to be interrupted waits: first for do-not-disturb (a stand-in notification service
# on the test's bus), then for a focused full-screen window. No alert shows while the
# reason lasts; the alert follows within moments once it ends.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
tolvane="$E2E_PROGRAM_DIR/tolvane"
printf '[Settings]\r\nMinutes=1\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop

state() { timeout 10 "$tolvane" --status --json 2>/dev/null | python3 -c 'import json,sys; print(json.load(sys.stdin)["state"])'; }
state_is() { [ "$(state)" = "$1" ]; }
now_ms() { date +%s%3N; }

# wait_for_alert COUNT WHAT: waits for the COUNT-th "Break time." line; prints how long it took.
wait_for_alert() {
    local from
    from=$(now_ms)
    e2e_wait_for 15 "$2" bash -c "[ \"\$(grep -c 'Break time.' '$(e2e_log_file)' 2>/dev/null)\" -ge $1 ]"
    echo "$(($(now_ms) - from))"
}

# 1. Do-not-disturb.
python3_system=/usr/bin/python3
"$python3_system" "$TOLVANE_SOURCE_DIR/tests/e2e/quiet/notification_standin.py" true "$E2E_ROOT/standin-ready" \
    >>"$E2E_ROOT/standin.txt" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 20 "the stand-in notification service" test -s "$E2E_ROOT/standin-ready"
set_inhibited() {
    gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
        --method org.freedesktop.DBus.Properties.Set org.freedesktop.Notifications Inhibited "<$1>" >/dev/null
}

xdotool mousemove 200 200
e2e_start_app
e2e_wait_for 20 "the control interface" "$tolvane" --status
xdotool mousemove 260 200 # the first activity starts the countdown
e2e_wait_for 90 "the break to be held for do-not-disturb" state_is held
[ "$(e2e_log_count "Break time.")" -eq 0 ] || e2e_fail "the alert showed during do-not-disturb"
set_inhibited true # a repeated notice changes nothing
state_is held || e2e_fail "the break was not held any more"
set_inhibited false
took=$(wait_for_alert 1 "the alert after do-not-disturb ended")
echo "alert ${took} ms after do-not-disturb ended"
state_is alert || e2e_fail "not in the alert after do-not-disturb ended"

# 2. A focused full-screen window, with a new start of the program.
kill "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
xmessage -title presentation "full screen" >/dev/null 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 "the window to present" wmctrl -l
e2e_wait_for 10 "the window to present" bash -c 'wmctrl -l | grep -q presentation'
wmctrl -r presentation -b add,fullscreen
wmctrl -a presentation
e2e_wait_for 10 "the window to be full screen" bash -c 'xprop -id "$(xdotool getactivewindow)" _NET_WM_STATE | grep -q FULLSCREEN'
e2e_start_app
e2e_wait_for 20 "the control interface" "$tolvane" --status
wmctrl -a presentation # the status window may have taken the focus
xdotool mousemove 200 200
e2e_wait_for 90 "the break to be held for the full-screen window" state_is held
[ "$(e2e_log_count "Break time.")" -eq 1 ] || e2e_fail "the alert showed over the full-screen window"
wmctrl -r presentation -b remove,fullscreen
took=$(wait_for_alert 2 "the alert after the window left full screen")
echo "alert ${took} ms after the window left full screen"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: quiet times hold the break"
