# The heads-up and the break alert on two monitors, with the pointer on the right-hand
# one: AlertScreen=pointer opens both there, =primary on the left-hand (primary) one,
# =all the alert and the heads-up at the pointer and a plain cover on the other monitor.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/alert/screens.sh"
e2e_setup
e2e_start_desktop none
screens_split
xdotool mousemove 1900 400

# Windows named as the program: the status window, the alert, a cover.
program_windows() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null || true; }
# The alert: the one of them as large as its design, smaller than a monitor.
alert_window() {
    local id w
    for id in $(program_windows); do
        read -r _ _ w _ <<<"$(screens_geometry "$id")"
        if [ "$w" -ge 500 ] && [ "$w" -lt 1280 ]; then echo "$id"; return; fi
    done
}
# The windows that cover a whole monitor.
covers() {
    local id
    for id in $(program_windows); do
        [ "$(screens_geometry "$id")" = "$1" ] && echo "$id"
    done
    return 0
}
export -f program_windows alert_window covers screens_geometry screens_heads_up

for where in pointer primary all; do
    case $where in
        primary) home=$LEFT_MONITOR other=$RIGHT_MONITOR ;;
        *) home=$RIGHT_MONITOR other=$LEFT_MONITOR ;;
    esac
    # The heads-up longer than the work time shows as soon as the countdown runs.
    printf '[Settings]\r\nAlertScreen=%s\r\nMinutes=1\r\nHeadsUpSeconds=300\r\n' "$where" >"$E2E_PROGRAM_DIR/settings.ini"
    e2e_start_app
    e2e_wait_for 15 "the status window ($where)" bash -c '[ -n "$(program_windows)" ]'
    # The countdown starts at the first activity it sees: the pointer moving on the right.
    e2e_wait_for 15 "the heads-up ($where)" \
        bash -c 'xdotool mousemove 1900 $((380 + RANDOM % 40)); [ -n "$(screens_heads_up)" ]'
    at=$(screens_geometry "$(screens_heads_up)")
    screens_in_corner "$at" "$home" || e2e_fail "AlertScreen=$where: the heads-up is at $at, not in the corner of $home"

    "$E2E_PROGRAM_DIR/tolvane" --test-alert >>"$E2E_APP_LOG" 2>&1 || e2e_fail "--test-alert failed"
    e2e_wait_for 10 "the alert ($where)" bash -c '[ -n "$(alert_window)" ]'
    at=$(screens_geometry "$(alert_window)")
    screens_inside "$at" "$home" || e2e_fail "AlertScreen=$where: the alert is at $at, not on $home"
    if [ "$where" = all ]; then
        e2e_wait_for 10 "the cover on $other" bash -c "[ -n \"\$(covers '$other')\" ]"
    fi
    # No cover where it is not asked for, and never over the alert.
    [ -z "$(covers "$home")" ] || e2e_fail "AlertScreen=$where: a cover over the alert's monitor"
    if [ "$where" != all ] && [ -n "$(covers "$other")" ]; then
        e2e_fail "AlertScreen=$where: a cover on the other monitor"
    fi

    kill "$E2E_APP_PID"
    wait "$E2E_APP_PID" || true
    echo "ok: AlertScreen=$where"
done
