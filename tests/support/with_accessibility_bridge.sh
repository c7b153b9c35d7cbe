#!/usr/bin/env bash
# Runs a widget test with Qt's accessibility bridge on: on the X display and session
# bus of run_e2e.sh, with the bridge forced on as a screen reader would turn it on.
# Qt hands accessibility events to a test's update handler only while the bridge is
# active, so tests that watch those events run this way.
set -euo pipefail
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec "$@"
