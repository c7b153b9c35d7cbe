#!/usr/bin/env bash
# Runs the whole program inside a headless sway session with XWayland, the way a
# user's Wayland desktop would start it, and reports what a person would check.
# Run by hand (as root it runs sway as an unprivileged user, in a private mount
# namespace so XWayland's display numbers cannot meet other X servers):
#
#   bench/wayland/in_sway_session.sh break [--input]   one-minute work and idle
#        periods; with --input a key is typed through the compositor every 5 s.
#        Prints when the break alert came, or that none came within 80 s.
#   bench/wayland/in_sway_session.sh idle              the program left alone for
#        IDLE_SECONDS (default 60) after 5 s: its CPU time per minute, wakeups per
#        second and resident memory.
#
# PROGRAM (default build/tolvane) is copied with the files beside it. NATIVE_WAYLAND=1
# starts it with QT_QPA_PLATFORM=wayland, as a user who chose native Wayland would.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
program=${PROGRAM:-$root/build/tolvane}
mode=${1:?break or idle}
shift

if [ "$(id -u)" -eq 0 ] && [ "${TOLVANE_IN_NAMESPACE:-}" != 1 ]; then
    exec env TOLVANE_IN_NAMESPACE=1 unshare -m --propagation private "$0" "$mode" "$@"
fi
if [ "${TOLVANE_IN_NAMESPACE:-}" = 1 ]; then
    mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
fi

. "$root/tests/e2e/activity/sway_session.sh"
. "$root/scripts/lib/program_copy.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sway.XXXXXX")
trap 'sway_session_stop; rm -rf "$work"' EXIT
program_copy "$program" "$work/program"
platform=
[ "${NATIVE_WAYLAND:-0}" = 1 ] && platform="env QT_QPA_PLATFORM=wayland "
if [ "$mode" = break ]; then
    printf '[Settings]\r\nMinutes=1\r\nIdleMinutes=1\r\nShowIdleTime=ON\r\n' >"$work/program/settings.ini"
fi
sway_session_start "$work" enable || { echo "sway did not start"; exit 1; }
as_user=("${AS_USER[@]}")

# Started by the compositor, so it gets the session's WAYLAND_DISPLAY and DISPLAY.
"${as_user[@]}" swaymsg exec "$platform$work/program/tolvane > $work/output.txt 2>&1" >/dev/null
for _ in $(seq 100); do
    app=$(pgrep -u "$( [ "$(id -u)" -eq 0 ] && echo 65534 || id -u)" -f "^$work/program/tolvane" | head -n1 || true)
    [ -n "$app" ] && break
    sleep 0.1
done
[ -n "${app:-}" ] || { echo "the program did not start"; exit 1; }
sleep 3
display=$(tr '\0' '\n' </proc/"$app"/environ | sed -n 's/^DISPLAY=//p')
if [ -n "$display" ] && DISPLAY=$display "${as_user[@]}" xwininfo -root -tree 2>/dev/null | grep -q '"Tolvane'; then
    echo "windows on XWayland ($display)"
else
    echo "windows not on XWayland"
fi

log="$work/program/Tolvane.log"
case "$mode" in
break)
    input=false
    [ "${1:-}" = --input ] && input=true
    start=$SECONDS
    while [ $((SECONDS - start)) -lt 80 ]; do
        if grep -q 'Break time\.' "$log" 2>/dev/null; then
            echo "break alert after $((SECONDS - start)) s (input: $input)"
            cat "$work/output.txt"
            exit 0
        fi
        if $input && [ $(((SECONDS - start) % 5)) -eq 0 ]; then
            "${as_user[@]}" wtype a
        fi
        sleep 1
    done
    echo "no break alert within 80 s (input: $input)"
    cat "$work/output.txt"
    ;;
idle)
    idle_seconds=${IDLE_SECONDS:-60}
    sleep 5
    cpu() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
    switches() { cat /proc/"$app"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
    c0=$(cpu); s0=$(switches)
    sleep "$idle_seconds"
    c1=$(cpu); s1=$(switches)
    awk -v t="$(getconf CLK_TCK)" -v s="$idle_seconds" -v c="$((c1 - c0))" -v w="$((s1 - s0))" \
        -v r="$(awk '/^VmRSS/ { print $2 }' /proc/"$app"/status)" 'BEGIN {
        printf "cpu %.3f s/min   wakeups %.2f /s   rss %.1f MiB\n", c / t * 60 / s, w / s, r / 1024 }'
    cat "$work/output.txt"
    ;;
esac
