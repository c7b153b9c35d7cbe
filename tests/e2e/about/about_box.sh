# "About" from the tray menu opens the about box, its pictures without the SVG
# icon engine; its margin animates while the
# panel stays still; the tray menu and an alert work while it is open; Escape closes
# it and the program runs on. license.txt ships beside the program.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
[ -s "$E2E_PROGRAM_DIR/license.txt" ] || e2e_fail "license.txt is not beside the program"
grep -q "GPL-3.0-or-later" "$E2E_PROGRAM_DIR/license.txt" || e2e_fail "license.txt lacks its licence line"
e2e_start_desktop
e2e_start_app
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'

e2e_tray_menu_item 2   # "About"

e2e_wait_for 10 "the about box" bash -c 'xdotool search --onlyvisible --name "^About Tolvane\$"'
about_id=$(xdotool search --onlyvisible --name '^About Tolvane$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$about_id")"
# A strip of the black margin above the panel, and the panel's middle.
margin="446x40+$X+$Y"
panel="300x60+$((X + 70))+$((Y + 170))"
/usr/bin/import -window root -crop "$margin" "$E2E_ROOT/margin1.png"
/usr/bin/import -window root -crop "$panel" "$E2E_ROOT/panel1.png"
sleep 0.4
/usr/bin/import -window root -crop "$margin" "$E2E_ROOT/margin2.png"
/usr/bin/import -window root -crop "$panel" "$E2E_ROOT/panel2.png"
/usr/bin/import -window root "$E2E_ROOT/about.png"
[ -n "${E2E_KEEP_SHOT:-}" ] && cp "$E2E_ROOT/about.png" "$E2E_KEEP_SHOT"
changed=$(/usr/bin/compare -metric AE "$E2E_ROOT/margin1.png" "$E2E_ROOT/margin2.png" null: 2>&1 || true)
[ "${changed%% *}" != "0" ] || e2e_fail "the margin did not change: no animation"
lit=$(/usr/bin/convert "$E2E_ROOT/margin2.png" -format '%[fx:maxima.g]' info:)
[ "$lit" != "0" ] || e2e_fail "no green character in the margin"
# Its pictures are the PNGs drawn at build time: the SVG icon engine stays unloaded.
svg=$(grep -E 'libqsvgicon' "/proc/$E2E_APP_PID/maps" | awk '{ print $6 }' | sort -u || true)
[ -z "$svg" ] || e2e_fail "the about box loaded the SVG icon engine: $svg"
still=$(/usr/bin/compare -metric AE "$E2E_ROOT/panel1.png" "$E2E_ROOT/panel2.png" null: 2>&1 || true)
[ "${still%% *}" = "0" ] || e2e_fail "the panel changed while the margin animated ($still pixels)"

# The about box holds nothing back: Test Alert from the tray menu brings the alert
# while it stays open.
named_tolvane() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | wc -l; }
before=$(named_tolvane)
e2e_tray_menu_item 8   # "Test Alert", above Settings... and Statistics...
e2e_wait_for 10 "the alert over the open about box" bash -c "[ \$(xdotool search --onlyvisible --name '^Tolvane\$' | wc -l) -gt $before ]"
xdotool search --onlyvisible --name '^About Tolvane$' >/dev/null || e2e_fail "the about box closed"

xdotool windowactivate --sync "$about_id" 2>/dev/null || xdotool windowfocus "$about_id"
xdotool key Escape
e2e_wait_for 5 "the about box to close" bash -c '! xdotool search --onlyvisible --name "^About Tolvane\$"'
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: about box"
