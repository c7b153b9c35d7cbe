# Sourced by the scripts that run Tolvane on a virtual X display: the X server, a
# window manager and a tray. Each process started here is appended to the caller's
# `pids` array, so the caller's clean-up stops it. The caller sets VD_NAME (the
# script's name for its messages).

# vd_wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds, else ends the script.
vd_wait_for() {
    local deadline=$((SECONDS + $1)) what=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        if [ $SECONDS -ge $deadline ]; then
            echo "${VD_NAME:-virtual desktop}: timed out waiting for $what" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# vd_start_x FOLDER WIDTHxHEIGHT: an Xvfb on a display number it picks itself (written
# to FOLDER/display); exports DISPLAY.
vd_start_x() {
    Xvfb -displayfd 3 -screen 0 "${2}x24" -nolisten tcp -noreset 3>"$1/display" >/dev/null 2>&1 &
    pids+=($!)
    vd_wait_for 20 "the virtual X display" test -s "$1/display"
    export DISPLAY=":$(head -n1 "$1/display")"
    unset XAUTHORITY
}

# vd_start_desktop [tray]: openbox, and with "tray" a tray at the top right (its PID
# in VD_TRAY_PID); returns once the window manager runs.
vd_start_desktop() {
    openbox >/dev/null 2>&1 &
    pids+=($!)
    if [ "${1:-}" = tray ]; then
        trayer --edge top --align right --widthtype request --height 24 \
               --SetDockType true --transparent false >/dev/null 2>&1 &
        VD_TRAY_PID=$!
        pids+=("$VD_TRAY_PID")
    fi
    vd_wait_for 10 "the window manager" bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

# vd_stop_all: stops every process in pids, newest first, and waits for them.
vd_stop_all() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
