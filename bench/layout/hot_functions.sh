#!/usr/bin/env bash
# Lists the tray program's functions that run in a normal day: start-up, counting with
# the status window shown, and one Test Alert. The link places them together
# (src/app/hot-functions.txt), so the pages of code that stay untouched all day are
# never read in.
#
#   bench/layout/hot_functions.sh [program]   (default: build/tolvane; needs valgrind)
#
# Writes the list to standard output: one symbol a line, sorted. Runs the program under
# callgrind on its own virtual X display with a window manager and a tray, from a copy
# in a temporary folder with private HOME and XDG folders and a private session bus.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${1:-$root/build/tolvane}
counting_seconds=${COUNTING_SECONDS:-30}

if [ "${1:-}" != "--inside" ]; then
    [ -x "$program" ] || { echo "No program at $program (build it first, or give its path)" >&2; exit 1; }
    command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
    exec dbus-run-session -- "$0" --inside "$program"
fi
target=$2

. "$root/scripts/lib/virtual_desktop.sh"
. "$root/scripts/lib/program_copy.sh"
VD_NAME=hot_functions
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-hot-functions.XXXXXX")
pids=()
trap 'vd_stop_all; rm -rf "$work"' EXIT

mkdir -p "$work/program" "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/profile"
chmod 700 "$work/runtime"
program_copy "$target" "$work/program"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
       XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

vd_start_x "$work" 1280x800
vd_start_desktop tray
# Mangled names are the names of the sections the link orders. Helpers the program
# starts are not followed (each fork writes a profile of its own, named by its pid).
valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/profile/out.%p" \
    "$work/program/$(basename "$target")" >"$work/output.txt" 2>&1 &
app=$!
pids+=("$app")

vd_wait_for 120 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'
sleep "$counting_seconds"
# Test Alert: the sixth item of the status window's menu.
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)")"
xdotool mousemove $((X + 20)) $((Y + 20)) click 3
sleep 3
xdotool key Down Down Down Down Down Down Return
vd_wait_for 120 "the alert" grep -q 'Break time.' "$work/program/Tolvane.log"
sleep 15 # the Start Working button is held back for five seconds
alert=$(xdotool search --onlyvisible --pid "$app" --name '^Tolvane$' | tail -1)
xdotool windowactivate --sync "$alert" 2>/dev/null || xdotool windowfocus "$alert"
xdotool key Return
sleep "$counting_seconds"
kill "$app"
wait "$app" 2>/dev/null || true

# The functions callgrind saw run that are the program's own: by name, not by the
# object callgrind names (it may not tell the program's reordered code apart), and
# with every name of the same code (a complete constructor is an alias of the
# base-object one, whose section carries the name).
nm --defined-only "$target" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/symbols"
awk '/^c?fn=\(/ && NF > 1 { name = $2; sub(/\047[0-9]+$/, "", name); print name }' "$work/profile/out.$app" |
    sort -u >"$work/used"
awk 'FILENAME == ARGV[1] { used[$1] = 1; next }
     { names[$1] = names[$1] " " $2; if ($2 in used) hit[$1] = 1 }
     END { for (a in hit) { n = split(names[a], list, " "); for (i = 1; i <= n; ++i) print list[i] } }' \
    "$work/used" "$work/symbols" | sort -u
