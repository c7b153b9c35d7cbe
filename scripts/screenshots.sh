#!/usr/bin/env bash
# Refreshes the README's pictures in docs/screenshots/: the status window and the
# break alert, taken from a copy of the built program (in build/, or the folder
# given as $1) in a virtual X display with a window manager and a tray.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/screenshots

if [ "${TOLVANE_SHOTS_INSIDE:-}" != 1 ]; then
    TOLVANE_SHOTS_INSIDE=1 exec dbus-run-session -- "$0" "$build"
fi

. "$root/scripts/lib/virtual_desktop.sh"
VD_NAME=screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-shots.XXXXXX")
pids=()
cleanup() {
    vd_stop_all
    rm -rf "$work"
}
trap cleanup EXIT
windows() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null || true; }

vd_start_x "$work" 1024x640

# A program copy with the idle row on, in its own home, so the user's files stay untouched.
mkdir -p "$work/program" "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/tolvane" "$build/tolvane-post" "$build/tolvane-sound" "$build/tolvane-stats" "$work/program/"
cp -r "$root/resources/." "$work/program/"
# Beside the program for a build-folder copy, in the user's folder for a package build.
for dir in "$work/program" "$work/config/QUARNIX/Tolvane"; do
    mkdir -p "$dir"
    printf '[Settings]\r\nShowIdleTime=ON\r\n' >"$dir/settings.ini"
done
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
export LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8

vd_start_desktop tray
xdotool mousemove 300 300
"$work/program/tolvane" >"$work/output.txt" 2>&1 &
pids+=($!)

vd_wait_for 15 "the status window" bash -c '[ -n "$(xdotool search --onlyvisible --name "^Tolvane\$")" ]'
status=$(windows | head -1)
sleep 3 # a few ticks, so the idle row shows a count
mkdir -p "$out"
/usr/bin/import -frame -window "$status" "$out/status-window.png"

# Test Alert from the tray menu: the first enabled items are Enable, Reset Work
# Time, Show Window, Stay on Top, Test Alert.
eval "$(xdotool search --onlyvisible --class trayer | head -1 | xargs xdotool getwindowgeometry --shell)"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 0.8
xdotool key Down Down Down Down Down Return
vd_wait_for 10 "the break alert" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 2 ]'
alert=$(windows | grep -v "^$status\$" | head -1)
sleep 6.5 # past the five-second hold, so the button reads "Start Working"
/usr/bin/import -frame -window "$alert" "$out/alert.png"
echo "screenshots: saved $out/status-window.png and $out/alert.png"
