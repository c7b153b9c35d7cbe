# Starts a headless sway session; source this file. As root, sway runs as an
# unprivileged user (it refuses root), so everything below the work folder is
# handed to that user.
#
#   sway_session_start WORK enable|disable
#       WORK holds what the session's programs need, prepared by the caller; the
#       function adds home/ and runtime/, starts sway with XWayland enabled or
#       not, and exports WAYLAND_DISPLAY and SWAYSOCK. Sets AS_USER
#       (the command prefix that runs a program as the session's user). Returns 1,
#       with sway's last words on stdout, when sway does not start.
#   sway_session_stop

sway_session_start() {
    local work=$1 xwayland=$2
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    chmod 755 "$work"
    printf 'xwayland %s\n' "$xwayland" >"$work/sway.config"
    AS_USER=()
    if [ "$(id -u)" -eq 0 ]; then
        chown -R 65534:65534 "$work"
        AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK XDG_SESSION_TYPE QT_QPA_PLATFORM
    export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
    # A bus of the session's own, ended with it; sway's own pid is kept, since
    # stopping dbus-run-session would leave sway running.
    "${AS_USER[@]}" dbus-run-session -- sh -c 'echo $$ >"$1/sway.pid"; exec sway -c "$1/sway.config"' sway "$work" \
        >"$work/sway.log" 2>&1 &
    SWAY_SESSION_PID=$!
    SWAY_WORK=$work
    local socket= ipc=
    for _ in $(seq 100); do
        socket=$(cd "$work/runtime" && ls wayland-[0-9] 2>/dev/null | head -n1 || true)
        ipc=$(ls "$work/runtime"/sway-ipc.*.sock 2>/dev/null | head -n1 || true)
        [ -n "$socket" ] && [ -n "$ipc" ] && break
        kill -0 "$SWAY_SESSION_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$socket" ] || [ -z "$ipc" ]; then
        tail -n 5 "$work/sway.log"
        return 1
    fi
    export WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc"
}

sway_session_stop() {
    [ -n "${SWAY_SESSION_PID:-}" ] || return 0
    if [ -s "$SWAY_WORK/sway.pid" ]; then
        kill "$(cat "$SWAY_WORK/sway.pid")" 2>/dev/null || true
    fi
    wait "$SWAY_SESSION_PID" 2>/dev/null || true
}
