#!/usr/bin/env bash
# Runs the test binary given as arguments on the X display with a window manager,
# with private HOME and XDG folders. Only the window manager started here is stopped.
set -euo pipefail
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb
"$TOLVANE_SOURCE_DIR/tests/support/isolated.sh" "$@"
