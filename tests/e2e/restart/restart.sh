# Restarts from both dialogs: the old copy ends without an exit line, exactly one new
# copy runs with the new settings, and a copy started by hand meanwhile changes nothing.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh"
e2e_setup
# No reply from the service, so the update item stays disabled and the menu's
# positions hold.
export TOLVANE_SERVICE_HOST=127.0.0.1:9
printf '[Settings]\r\nMinutes=7\r\n' >"$E2E_PROGRAM_DIR/settings.ini"
e2e_start_desktop
e2e_start_app
e2e_wait_status_window "$E2E_APP_PID"
sleep 0.5

# One copy after a restart: the old one gone, one other in its place, for good.
expect_one_new_copy() {
    local old=$1 copies
    e2e_wait_for 10 "the old copy to end" bash -c "! kill -0 $old"
    # A loser of the race waits out its deadline (5 s) before it ends quietly.
    e2e_wait_for 10 "a single copy" bash -c "[ \$(pgrep -fc '^$E2E_PROGRAM_DIR/tolvane( |\$)') -eq 1 ]"
    copies=$(e2e_copies)
    E2E_PIDS+=($copies)
    e2e_wait_status_window "$copies" 10
    sleep 6
    [ "$(e2e_copies)" = "$copies" ] || e2e_fail "the copies changed: '$(e2e_copies)', expected '$copies'"
    NEW_PID=$copies
}

# Reset to Defaults, Yes.
e2e_press_reset_to_defaults "$E2E_APP_PID"
xdotool key Return
expect_one_new_copy "$E2E_APP_PID"
grep -q '^Minutes=' "$E2E_PROGRAM_DIR/settings.ini" 2>/dev/null && e2e_fail "the old settings came back"
[ "$(e2e_log_count "Software started.")" -eq 2 ] || e2e_fail "expected two start lines"
[ "$(e2e_log_count "Software terminated by user.")" -eq 0 ] || e2e_fail "the restart wrote an exit line"

# Language: German, OK, Yes, while the user starts another copy by hand.
first=$NEW_PID
e2e_menu_item "$first" "$E2E_MENU_LANGUAGE"
language=$(e2e_window_named Language "$first")
xdotool windowactivate --sync "$language" 2>/dev/null || true
# The list shows each language in its own name: German is "Deutsch".
xdotool type --delay 40 deu
xdotool key Return
box=$(e2e_question_box "$first")
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
"$E2E_PROGRAM_DIR/tolvane" >>"$E2E_APP_LOG" 2>&1 &
E2E_PIDS+=($!)
expect_one_new_copy "$first"
grep -q '^LanguageFile=German.lang.txt' "$E2E_PROGRAM_DIR/settings.ini" || e2e_fail "German was not stored"
[ "$(e2e_log_count "Software terminated by user.")" -eq 0 ] || e2e_fail "the restart wrote an exit line"
echo "ok: restart"
