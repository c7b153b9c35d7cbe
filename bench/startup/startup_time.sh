#!/usr/bin/env bash
# Start-up time: from starting Tolvane to its tray icon shown in the tray and to its
# visible status window, and from starting a bare Qt tray program (MINIMAL_TRAY,
# default build/bench/bench_minimal_tray) to its tray icon, in turns on the same
# virtual X display with a window manager and a tray host. Runs from a copy in a
# temporary folder with private HOME and XDG folders. The windows are looked for
# every few milliseconds (a few xdotool calls each), which bounds the resolution; a
# tray icon is a shown window of the program at most 64 pixels wide and high.
#
#   bench/startup/startup_time.sh [runs]     (default 10; needs build/ to be built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=${1:-10}
minimal=${MINIMAL_TRAY:-$root/build/bench/bench_minimal_tray}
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
if compgen -G "$root/build/icons/*.png" >/dev/null; then
    mkdir -p "$work/program/icons"
    cp "$root/build/icons/"*.png "$work/program/icons/"
fi
[ -x "$minimal" ] && cp "$minimal" "$work/program/"
sync
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
vd_start_desktop tray
vd_wait_for 10 "the tray" xdotool search --class trayer

# measure PROGRAM WANT_WINDOW: prints "TRAY_MS WINDOW_MS" (WINDOW_MS "-" when not wanted).
measure() {
    local program=$1 want_window=$2 start app now seen="" w tray="" window="" WIDTH HEIGHT X Y SCREEN WINDOW
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    app=$!
    while [ -z "$tray" ] || { [ "$want_window" = 1 ] && [ -z "$window" ]; }; do
        for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
            case " $seen " in *" $w "*) continue ;; esac
            now=$(( ($(date +%s%N) - start) / 1000000 ))
            seen="$seen $w"
            eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)" || continue
            if [ "${WIDTH:-999}" -le 64 ] && [ "${HEIGHT:-999}" -le 64 ]; then
                tray=${tray:-$now}
            else
                window=${window:-$now}
            fi
        done
        [ $(( $(date +%s%N) - start )) -lt 10000000000 ] || { tray=${tray:-timeout}; window=${window:-timeout}; break; }
    done
    kill "$app"; wait "$app" 2>/dev/null || true
    echo "${tray} ${window:--}"
}

tray_times=(); window_times=(); bare_times=()
for run in $(seq "$runs"); do
    read -r tray window < <(measure "$work/program/tolvane" 1)
    sleep 0.3
    bare=-
    if [ -x "$work/program/$(basename "$minimal")" ]; then
        read -r bare _ < <(measure "$work/program/$(basename "$minimal")" 0)
        sleep 0.3
    fi
    echo "run $run: tray icon $tray ms, status window $window ms, bare Qt tray icon $bare ms"
    tray_times+=("$tray"); window_times+=("$window"); bare_times+=("$bare")
done
summary() {
    printf '%s\n' "${@:2}" | sort -n |
        awk -v what="$1" '{a[NR]=$1} END {printf "%-24s median %5s ms, best %5s ms, worst %5s ms over %d runs\n", what, a[int((NR+1)/2)], a[1], a[NR], NR}'
}
summary "tray icon:" "${tray_times[@]}"
summary "status window:" "${window_times[@]}"
summary "bare Qt tray icon:" "${bare_times[@]}"
