# A user's QT_QPA_PLATFORM=wayland where Qt's Wayland platform cannot start (here: no
# compositor behind WAYLAND_DISPLAY, as good as the platform not installed): the
# program comes up through X11 instead of ending.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh"
e2e_setup
e2e_start_desktop
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tolvane-no-compositor
e2e_start_app
e2e_wait_status_window "$E2E_APP_PID"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: a lone Wayland choice falls back to X11"
