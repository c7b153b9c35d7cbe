#!/usr/bin/env bash
# Runs one whole-program test script on a private session bus in its own virtual X
# display. The server picks a free display number itself (-displayfd), so tests can
# run in parallel, and never resets while the test's clients come and go.
set -euo pipefail
if [ "${TOLVANE_E2E_INSIDE_BUS:-}" != 1 ]; then
    TOLVANE_E2E_INSIDE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
fifo=$(mktemp -u "${TMPDIR:-/tmp}/tolvane-xvfb.XXXXXX")
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY
status=0
bash "$@" || status=$?
exit "$status"
