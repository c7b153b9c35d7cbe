#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tolvane and starts it. Without a display it
# runs in a virtual X display with a window manager and a tray, and saves a
# screenshot to tolvane-screenshot.png after a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh build

if [ -n "${DISPLAY:-}" ]; then
  exec ./build/tolvane
fi

echo "run: no display found; starting Tolvane in a virtual X display (Xvfb)."
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true --transparent false >/dev/null 2>&1 & tray=$!
  sleep 1
  ./build/tolvane & app=$!
  trap "kill $app $tray $wm 2>/dev/null" EXIT
  sleep 4
  /usr/bin/import -window root tolvane-screenshot.png
  echo "run: screenshot saved to $PWD/tolvane-screenshot.png; Tolvane keeps running here until you press Ctrl+C."
  wait $app
'
