# Helpers that open the tray menu's dialogs by mouse and keyboard, as a user would.
# Source after harness.sh.

# Visible windows of PID named exactly NAME, at least 100 pixels wide (the tray
# icon's window carries the program's name too).
e2e_windows_named() {
    local id WIDTH HEIGHT X Y SCREEN
    for id in $(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        [ "${WIDTH:-0}" -ge 100 ] && echo "$id"
    done
}

# The status window of PID, while it is the only big window named like the program.
e2e_status_window() { e2e_windows_named "$1" Tolvane | head -1; }

# Waits until PID shows its status window.
e2e_wait_status_window() {
    e2e_wait_for "${2:-15}" "the status window of $1" \
        bash -c "source '$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh'; e2e_status_window $1 | grep -q ."
}

# e2e_menu_item PID DOWNS: right-clicks the status window of PID, which opens the
# tray menu, and picks the item DOWNS steps from the top (disabled items and
# separators are skipped by the keys).
e2e_menu_item() {
    local pid=$1 downs=$2 win X Y WIDTH HEIGHT SCREEN
    win=$(e2e_status_window "$pid")
    [ -n "$win" ] || e2e_fail "no status window of process $pid"
    E2E_STATUS_WINDOW=$win
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 0.5
    local keys=()
    for _ in $(seq "$downs"); do keys+=(Down); done
    xdotool key --delay 40 "${keys[@]}" Return
}

# e2e_window_named NAME PID: waits for a visible window of PID with exactly NAME.
e2e_window_named() {
    local name=$1 pid=$2 id=""
    for _ in $(seq 50); do
        id=$(e2e_windows_named "$pid" "$name" | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || e2e_fail "no window named '$name'"
    echo "$id"
}

# The question box of PID, titled like the status window that e2e_menu_item found.
e2e_question_box() {
    local pid=$1 id=""
    for _ in $(seq 50); do
        id=$(e2e_windows_named "$pid" Tolvane | grep -vx "$E2E_STATUS_WINDOW" | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || e2e_fail "no question box"
    echo "$id"
}

# PIDs of every running copy of the program under test.
e2e_copies() { pgrep -f "^$E2E_PROGRAM_DIR/tolvane( |\$)" || true; }

# Menu positions, counted with the update item disabled (no reply from the service).
E2E_MENU_TEST_ALERT=6
E2E_MENU_SETTINGS=7
E2E_MENU_STATISTICS=8
E2E_MENU_LANGUAGE=10

# Opens the settings dialog of process $1 from its status window and presses "Reset
# to Defaults" (left of the bottom bar, 21 px above the dialog's bottom edge); the
# question box that asks is then active, so that a key press answers it.
e2e_press_reset_to_defaults() {
    local pid=$1 settings box X Y WIDTH HEIGHT SCREEN
    e2e_menu_item "$pid" "$E2E_MENU_SETTINGS"
    settings=$(e2e_window_named Settings "$pid")
    eval "$(xdotool getwindowgeometry --shell "$settings")"
    xdotool mousemove --window "$settings" 90 $((HEIGHT - 21)) click 1
    box=$(e2e_question_box "$pid")
    xdotool windowactivate --sync "$box" 2>/dev/null || true
}
