#!/usr/bin/env bash
# Runs one whole-program test script on a private session bus in its own virtual X
# display. The server picks a free display number itself (-displayfd), so tests can
# run in parallel, and never resets while the test's clients come and go.
set -euo pipefail
if [ "${TOLVANE_E2E_INSIDE_BUS:-}" != 1 ]; then
    TOLVANE_E2E_INSIDE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/virtual_desktop.sh"
VD_NAME=e2e
pids=()
folder=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-xvfb.XXXXXX")
trap 'vd_stop_all; rm -rf "$folder"' EXIT
# TOLVANE_E2E_SCREEN: another size, such as one wide screen to split into monitors.
vd_start_x "$folder" "${TOLVANE_E2E_SCREEN:-1280x800}"
status=0
bash "$@" || status=$?
exit "$status"
