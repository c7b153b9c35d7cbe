# The tray icon and its menu come up from the PNGs drawn at build time: the program
# shows its tray icon and opens the menu without loading the SVG icon engine.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop
e2e_start_app
e2e_wait_for 15 "the tray icon" bash -c 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"'
e2e_wait_for 15 "the start line in the log" grep -q . "$(e2e_log_file)"
geometry=$(xwininfo -root -tree | grep '"panel": ("panel" "trayer")' | head -1 | awk '{print $(NF)}')
x=${geometry#+}; x=${x%%+*}; y=${geometry##*+}
before=$(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l)
xdotool mousemove $((x + 12)) $((y + 12)) click 3
e2e_wait_for 5 "the menu" bash -c "[ \"\$(xdotool search --onlyvisible --pid $E2E_APP_PID | wc -l)\" -gt $before ]"
mapped=$(grep -E 'libqsvgicon' "/proc/$E2E_APP_PID/maps" | awk '{ print $6 }' | sort -u || true)
[ -z "$mapped" ] || e2e_fail "the tray program loaded the SVG icon engine: $mapped"
echo "ok: tray icon and menu without the SVG icon engine"
