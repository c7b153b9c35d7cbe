#!/usr/bin/env bash
# Runs a program inside a headless sway session, as an unprivileged user when
# started as root (sway refuses to run as root). Exits 77 (skipped) when sway is
# missing or cannot start here.
#
#   in_sway.sh [--xwayland] program [args...]
set -euo pipefail
xwayland=disable
if [ "${1:-}" = --xwayland ]; then xwayland=enable; shift; fi
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sway.XXXXXX")
sway_pid=
cleanup() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
chmod 755 "$work"
# The program goes along as a copy: the build folder may not be readable to the user.
cp "$1" "$work/bin/"
program="$work/bin/$(basename "$1")"
shift
printf 'xwayland %s\n' "$xwayland" >"$work/config"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$work"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_SESSION_TYPE
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
"${as_user[@]}" sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    socket=$(cd "$work/runtime" && ls wayland-[0-9] 2>/dev/null | head -n1 || true)
    ipc=$(ls "$work/runtime"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "${socket:-}" ] || [ -z "${ipc:-}" ]; then
    echo "SKIP: sway did not start here:"; tail -n 5 "$work/sway.log"
    exit 77
fi
export WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc"
"${as_user[@]}" "$program" "$@"
