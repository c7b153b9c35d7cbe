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
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-run.XXXXXX")
pids=()

stop() {
  trap - EXIT INT TERM HUP
  local i
  # Newest first: the program before the tray, the desktop before the X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM
trap 'stop; exit 129' HUP

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    if [ $SECONDS -ge $deadline ]; then
      echo "run: $what did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
}

# The server picks a free display number itself and writes it to the file.
Xvfb -displayfd 3 -noreset -screen 0 1280x800x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 "the virtual X display" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"

dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
wait_for 10 "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

openbox >/dev/null 2>&1 &
pids+=($!)
trayer --edge top --align right --widthtype request --height 24 --SetDockType true --transparent false \
  >/dev/null 2>&1 &
pids+=($!)
wait_for 10 "the window manager" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

./build/tolvane &
app=$!
pids+=("$app")
sleep 4 &
wait $! || true
/usr/bin/import -window root tolvane-screenshot.png
echo "run: screenshot saved to $PWD/tolvane-screenshot.png; Tolvane keeps running here (display $DISPLAY) until you press Ctrl+C."
# The builtin wait returns at once when a signal arrives, so the traps run without delay.
wait "$app" || true
