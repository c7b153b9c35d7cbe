#!/usr/bin/env bash
# Runs the test binary given as arguments on the X display with a window manager,
# with private HOME and XDG folders. Only the window manager started here is stopped.
set -euo pipefail
source "$TOLVANE_SOURCE_DIR/scripts/lib/virtual_desktop.sh"
VD_NAME=run_with_wm
pids=()
trap vd_stop_all EXIT
vd_start_desktop
export QT_QPA_PLATFORM=xcb
"$TOLVANE_SOURCE_DIR/tests/support/isolated.sh" "$@"
