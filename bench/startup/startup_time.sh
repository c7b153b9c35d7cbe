#!/usr/bin/env bash
# Start-up time: from starting Tolvane to its visible status window, on a virtual X
# display with a window manager and a tray host. Runs from a copy in a temporary
# folder with private HOME and XDG folders. The window is looked for every few
# milliseconds (one xdotool call each), which bounds the resolution.
#
#   bench/startup/startup_time.sh [runs]     (default 10; needs build/ to be built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=${1:-10}
if [ "${INSIDE:-}" != 1 ]; then
    INSIDE=1 exec dbus-run-session -- "$0" "$runs"
fi
source "$root/scripts/lib/virtual_desktop.sh"
VD_NAME=startup_time
pids=()
work=$(mktemp -d)
trap 'vd_stop_all; rm -rf "$work"' EXIT
vd_start_x "$work" 1280x800
mkdir -p "$work/program" "$work/home" "$work/runtime"; chmod 700 "$work/runtime"
cp "$root/build/tolvane" "$root/build/tolvane-post" "$root/build/tolvane-sound" "$root/build/tolvane-stats" "$work/program/"; cp -r "$root/resources/." "$work/program/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
vd_start_desktop tray
vd_wait_for 10 "the tray" xdotool search --class trayer

times=()
for run in $(seq "$runs"); do
    start=$(date +%s%N)
    "$work/program/tolvane" >/dev/null 2>&1 &
    app=$!
    until xdotool search --onlyvisible --name '^Tolvane$' >/dev/null 2>&1; do
        [ $(( $(date +%s%N) - start )) -lt 10000000000 ] || { echo "run $run: no window after 10 s"; break; }
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    kill "$app"; wait "$app" 2>/dev/null || true
    echo "run $run: $ms ms"
    times+=("$ms")
    sleep 0.3
done
printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms, best: " a[1] " ms, worst: " a[NR] " ms over " NR " runs"}'
