#!/usr/bin/env bash
# What a program costs while it sits idle in the tray.
#
#   bench/idle/idle_cost.sh [program]        (default: build/tolvane)
#   STATES="untouched counting hidden paused held" bench/idle/idle_cost.sh
#
# Starts the program on its own virtual X display with a window manager and a tray
# host, leaves it alone for IDLE_SECONDS (default 60) after SETTLE_SECONDS (default 5)
# of start-up, and prints its CPU time per minute, the X server's CPU time per minute,
# its wakeups per second (context switches of all its threads) and its resident memory.
# The first two come in steps of the kernel's accounting tick (10 ms over the run); the
# "exact" columns give the same from the scheduler's run time in nanoseconds, summed
# over all threads, for comparing changes smaller than a step.
# Then the same for a minimal Qt tray program (MINIMAL_TRAY, default
# build/bench/bench_minimal_tray) for comparison. The program runs from a copy in a
# temporary folder, with private HOME and XDG folders and a private session bus.
#
# STATES (default "untouched") names the states measured, each in a run of its own:
#   untouched  started and never touched (the countdown waits for the first activity)
#   counting   the pointer moved once after start-up: the countdown runs, status window shown
#   counting-idle  the same with the idle row shown too (ShowIdleTime=ON)
#   hidden     counting with the status window closed (hidden)
#   paused     paused for 30 minutes through the command line
#   held       a one-minute work period ran out while a program named in HoldForPrograms
#              runs, so the break is held (measured from 70 s after the first activity)
# The minimal tray program is measured once, as the floor for all of them.
#
# ACCESSIBILITY=1 turns the program's accessibility bridge on (as a running screen
# reader would) and counts the accessibility events it sends while idle, with a
# listener registered for every object, window and focus event (needs at-spi2-core
# and python3-dbus).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${1:-$root/build/tolvane}
minimal=${MINIMAL_TRAY:-$root/build/bench/bench_minimal_tray}
idle_seconds=${IDLE_SECONDS:-60}
settle_seconds=${SETTLE_SECONDS:-5}

# Inside: one measurement, on a private bus (the outer call re-runs this script so).
if [ "${1:-}" = "--measure-inside" ]; then
    target=$2
    state=${3:-untouched}
    . "$root/scripts/lib/virtual_desktop.sh"
    . "$root/scripts/lib/program_copy.sh"
    VD_NAME=idle_cost
    work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-idle.XXXXXX")
    pids=()
    cleanup() {
        vd_stop_all
        # EVENT_LOG=file keeps the accessibility events, one a line, for a look at them.
        [ -n "${EVENT_LOG:-}" ] && [ -f "$work/events.txt" ] && cp "$work/events.txt" "$EVENT_LOG"
        rm -rf "$work"
    }
    trap cleanup EXIT

    mkdir -p "$work/program" "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
    chmod 700 "$work/runtime"
    program_copy "$target" "$work/program"
    case $state in
    counting-idle) printf '[Settings]\r\nShowIdleTime=ON\r\n' >"$work/program/settings.ini" ;;
    held)
        # A program of the user's own, by its file name.
        cp "$(command -v sleep)" "$work/program/benchhold"
        printf '[Settings]\r\nMinutes=1\r\nHoldForPrograms=benchhold\r\n' >"$work/program/settings.ini"
        "$work/program/benchhold" 100000 &
        pids+=($!)
        ;;
    esac
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
           XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

    vd_start_x "$work" 1280x800
    xpid=${pids[-1]}
    vd_start_desktop tray
    sleep 1 # the tray maps its panel

    if [ "${ACCESSIBILITY:-0}" = 1 ]; then
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    fi
    "$work/program/$(basename "$target")" >"$work/output.txt" 2>&1 &
    app=$!
    pids+=("$app")
    sleep "$settle_seconds"
    case $state in
    counting | counting-idle | hidden | held)
        # The first activity starts the countdown; the idle limit (3 minutes) is far off.
        xdotool mousemove 300 300; sleep 0.2; xdotool mousemove 310 300; sleep 1
        # The one-minute period runs out and the break is held.
        [ "$state" = held ] && sleep 70
        ;;
    paused)
        "$work/program/$(basename "$target")" --pause 30 >/dev/null 2>&1 || true; sleep 1 ;;
    esac
    if [ "$state" = hidden ]; then
        for w in $(xdotool search --pid "$app" --onlyvisible 2>/dev/null); do
            wmctrl -i -c "$(printf '0x%x' "$w")" 2>/dev/null || true
        done
        sleep 1
    fi
    events=-
    if [ "${ACCESSIBILITY:-0}" = 1 ]; then
        /usr/bin/python3 "$here/atspi_events.py" "$idle_seconds" "$work/events.txt" >"$work/event-count.txt" &
        pids+=($!)
    fi
    kill -0 "$app" 2>/dev/null || { echo "$target exited early:" >&2; cat "$work/output.txt" >&2; exit 1; }

    ticks=$(getconf CLK_TCK)
    cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
    switches() {
        cat /proc/"$1"/task/*/status 2>/dev/null |
            awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n + 0 }'
    }
    # Run time in ns from the scheduler, all threads (0 where the kernel keeps none).
    run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f", n + 0 }'; }
    app_cpu0=$(cpu_ticks "$app"); x_cpu0=$(cpu_ticks "$xpid"); sw0=$(switches "$app")
    app_ns0=$(run_ns "$app"); x_ns0=$(run_ns "$xpid")
    sleep "$idle_seconds"
    kill -0 "$app" 2>/dev/null || { echo "$target exited while idle" >&2; exit 1; }
    app_cpu1=$(cpu_ticks "$app"); x_cpu1=$(cpu_ticks "$xpid"); sw1=$(switches "$app")
    app_ns1=$(run_ns "$app"); x_ns1=$(run_ns "$xpid")
    rss_kib=$(awk '/^VmRSS/ { print $2 }' "/proc/$app/status")
    if [ "${ACCESSIBILITY:-0}" = 1 ]; then
        wait "${pids[-1]}" || true
        events=$(cat "$work/event-count.txt" 2>/dev/null || echo "?")
        [ "$events" = 0 ] || head -20 "$work/events.txt" >&2 || true
    fi
    pss_kib=$(awk '/^Pss:/ { print $2 }' "/proc/$app/smaps_rollup" 2>/dev/null || echo 0)
    threads=$(ls "/proc/$app/task" | wc -l)

    label=$(basename "$target")
    [ "$(basename "$target")" = "$(basename "$minimal")" ] || label="$label/$state"
    awk -v name="$label" -v t="$ticks" -v s="$idle_seconds" \
        -v a="$((app_cpu1 - app_cpu0))" -v x="$((x_cpu1 - x_cpu0))" -v w="$((sw1 - sw0))" \
        -v r="$rss_kib" -v p="$pss_kib" -v n="$threads" -v e="$events" \
        -v an="$app_ns0 $app_ns1" -v xn="$x_ns0 $x_ns1" 'BEGIN {
            split(an, A, " "); split(xn, X, " ")
            printf "%-28s %12.0f %12.0f %11.1f %9.1f %9.1f %8d %10s %11.1f %9.1f\n", name,
                   a * 1000 / t * 60 / s, x * 1000 / t * 60 / s, w / s, r / 1024, p / 1024, n, e,
                   (A[2] - A[1]) / 1e6 * 60 / s, (X[2] - X[1]) / 1e6 * 60 / s }'
    exit 0
fi

for p in "$program"; do
    [ -x "$p" ] || { echo "No program at $p (build it first, or give its path)" >&2; exit 1; }
done
echo "Idle for ${idle_seconds}s after ${settle_seconds}s of start-up, on a private X display:"
printf "%-28s %12s %12s %11s %9s %9s %8s %10s %11s %9s\n" "program" "CPU ms/min" "X ms/min" "wakeups/s" "RSS MiB" "PSS MiB" \
    "threads" "a11y evts" "exact CPU" "exact X"
measure() { dbus-run-session -- "$here/idle_cost.sh" --measure-inside "$1" "${2:-untouched}" 2>/dev/null; }
for state in ${STATES:-untouched}; do
    measure "$program" "$state"
done
if [ -x "$minimal" ] && [ "$(readlink -f "$minimal")" != "$(readlink -f "$program")" ]; then
    measure "$minimal"
else
    echo "(no minimal tray program at $minimal to compare with: build target bench_minimal_tray)"
fi
