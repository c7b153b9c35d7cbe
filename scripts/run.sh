#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tolvane and starts it. Without a display it
# runs in a virtual X display with a window manager and a tray, and saves a
# screenshot to tolvane-screenshot.png after a few seconds. Ctrl+C, or a signal to
# this script's process, stops everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

echo "run: building the program and the files that ship beside it (not the tests) in build/ ..."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tolvane

if [ -n "${DISPLAY:-}" ]; then
  exec ./build/tolvane
fi

echo "run: no display found; starting Tolvane in a virtual X display (Xvfb)."
. scripts/lib/virtual_desktop.sh
VD_NAME=run
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-run.XXXXXX")
pids=()

stop() {
  trap - EXIT INT TERM HUP
  # Newest first: the program before the tray, the desktop before the X server.
  vd_stop_all
  rm -rf "$work"
}
trap stop EXIT
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
trap 'stop; exit 129' HUP

vd_start_x "$work" 1280x800

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
vd_wait_for 10 "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

vd_start_desktop tray

./build/tolvane &
app=$!
pids+=("$app")
sleep 4 &
wait $! || true
/usr/bin/import -window root tolvane-screenshot.png
echo "run: screenshot saved to $PWD/tolvane-screenshot.png; Tolvane keeps running here (display $DISPLAY) until you press Ctrl+C."
# The builtin wait returns at once when a signal arrives, so the traps run without delay.
wait "$app" || true
