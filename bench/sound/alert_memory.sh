#!/usr/bin/env bash
# What one alert leaves behind in the tray program's memory.
#
#   bench/sound/alert_memory.sh [program]        (default: build/tolvane)
#
# Prints RSS, PSS, private memory (Private_Clean + Private_Dirty) and the heap, before
# and a while after the alert, and the same for a bare Qt tray program (MINIMAL_TRAY,
# default build/bench/bench_minimal_tray) on the same display.
#
# Starts the program on its own virtual X display with a window manager, a tray and,
# where PulseAudio is installed, a null sink to play into. After SETTLE_SECONDS
# (default 5) it reads the program's resident (VmRSS) and proportional (Pss) memory,
# chooses Test Alert from the tray menu, presses Start Working once the button
# allows it, and reads both again AFTER_SECONDS (default 60) after the alert opened.
# The program runs from a copy in a temporary folder with the helpers beside it,
# with private HOME and XDG folders and a private session bus.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${1:-$root/build/tolvane}
minimal=${MINIMAL_TRAY:-$root/build/bench/bench_minimal_tray}
settle_seconds=${SETTLE_SECONDS:-5}
after_seconds=${AFTER_SECONDS:-60}

if [ "${1:-}" != "--measure-inside" ]; then
    [ -x "$program" ] || { echo "No program at $program (build it first, or give its path)" >&2; exit 1; }
    exec dbus-run-session -- "$0" --measure-inside "$program"
fi
target=$2

. "$root/scripts/lib/virtual_desktop.sh"
. "$root/scripts/lib/program_copy.sh"
VD_NAME=alert_memory
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-alert-memory.XXXXXX")
pids=()
cleanup() {
    vd_stop_all
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/program" "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/pulse"
chmod 700 "$work/runtime"
program_copy "$target" "$work/program"
# Freshly written pages of the copy would count as the program's own dirty memory.
sync
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
       XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

sound="beep (no PulseAudio)"
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=no \
        --load="module-null-sink sink_name=nullsink" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" >/dev/null 2>&1 &
    pids+=($!)
    export PULSE_SERVER="unix:$work/pulse/native"
    vd_wait_for 20 "PulseAudio" pactl info
    sound="default sound into a null sink"
fi

vd_start_x "$work" 1280x800
vd_start_desktop tray
"$work/program/$(basename "$target")" >"$work/output.txt" 2>&1 &
app=$!
pids+=("$app")
sleep "$settle_seconds"
kill -0 "$app" 2>/dev/null || { echo "$target exited early:" >&2; cat "$work/output.txt" >&2; exit 1; }

memory() { # prints "RSS PSS private heap" in KiB (private: clean and dirty pages no other process maps)
    echo "$(awk '/^VmRSS/ { print $2 }' "/proc/$app/status")" \
         "$(awk '/^Pss:/ { p = $2 } /^Private_(Clean|Dirty):/ { q += $2 } END { print p, q }' "/proc/$app/smaps_rollup")" \
         "$(awk '/^[0-9a-f]+-[0-9a-f]+ / { h = ($6 == "[heap]") } h && /^Rss:/ { n += $2 } END { print n + 0 }' "/proc/$app/smaps")"
}
# SMAPS_DIR=folder keeps each reading's /proc/pid/smaps there, to compare mapping by mapping.
keep_smaps() { [ -z "${SMAPS_DIR:-}" ] || { mkdir -p "$SMAPS_DIR"; cp "/proc/$app/smaps" "$SMAPS_DIR/$1.smaps"; }; }
read -r rss0 pss0 priv0 heap0 < <(memory)
keep_smaps before

# Test Alert: the sixth item of the status window's menu.
vd_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)")"
xdotool mousemove $((X + 20)) $((Y + 20)) click 3
sleep 1
xdotool key Down Down Down Down Down Down Return
vd_wait_for 15 "the alert" grep -q 'Break time.' "$work/program/Tolvane.log"
opened=$SECONDS

sleep 7 # the Start Working button is held back for five seconds
alert=$(xdotool search --onlyvisible --pid "$app" --name '^Tolvane$' | tail -1)
xdotool windowactivate --sync "$alert" 2>/dev/null || xdotool windowfocus "$alert"
xdotool key Return

sleep $((after_seconds - (SECONDS - opened) > 0 ? after_seconds - (SECONDS - opened) : 0))
kill -0 "$app" 2>/dev/null || { echo "$target ended after the alert:" >&2; cat "$work/output.txt" >&2; exit 1; }
read -r rss1 pss1 priv1 heap1 < <(memory)
keep_smaps after

# The floor: a bare Qt tray program on the same display, after the same settling time.
kill "$app"; wait "$app" 2>/dev/null || true
if [ -x "$minimal" ]; then
    "$minimal" >/dev/null 2>&1 &
    app=$!
    pids+=("$app")
    sleep "$settle_seconds"
    read -r rssm pssm privm heapm < <(memory)
    keep_smaps bare
fi

echo "One Test Alert ($sound), memory of $(basename "$target") in MiB:"
awk -v r0="$rss0" -v p0="$pss0" -v r1="$rss1" -v p1="$pss1" -v q0="$priv0" -v q1="$priv1" \
    -v h0="$heap0" -v h1="$heap1" -v s="$after_seconds" 'BEGIN {
    printf "%-28s %8s %8s %8s %8s\n", "", "RSS", "PSS", "private", "heap"
    printf "%-28s %8.2f %8.2f %8.2f %8.2f\n", "before the alert", r0 / 1024, p0 / 1024, q0 / 1024, h0 / 1024
    printf "%-28s %8.2f %8.2f %8.2f %8.2f\n", s " s after the alert", r1 / 1024, p1 / 1024, q1 / 1024, h1 / 1024
    printf "%-28s %+8.2f %+8.2f %+8.2f %+8.2f\n", "growth", (r1 - r0) / 1024, (p1 - p0) / 1024, (q1 - q0) / 1024, (h1 - h0) / 1024 }'
[ -n "${rssm:-}" ] && awk -v r="$rssm" -v p="$pssm" -v q="$privm" -v h="$heapm" 'BEGIN {
    printf "%-28s %8.2f %8.2f %8.2f %8.2f\n", "bare Qt tray", r / 1024, p / 1024, q / 1024, h / 1024 }'
