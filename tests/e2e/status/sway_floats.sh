#!/usr/bin/env bash
# Without a tray, the whole program's status window floats at its own size on a
# tiling compositor instead of being stretched over the workspace: once as an X11
# client through XWayland, once as a native Wayland client. Exits 77 (skipped)
# where sway cannot run.
set -euo pipefail
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 77; }
command -v Xwayland >/dev/null || { echo "SKIP: XWayland is not installed"; exit 77; }
build=${TOLVANE_BUILD_DIR:?TOLVANE_BUILD_DIR is not set}
. "$TOLVANE_SOURCE_DIR/tests/e2e/activity/sway_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sway.XXXXXX")
app_pid_file="$work/app.pid"
stop_app() {
    if [ -s "$app_pid_file" ]; then
        local pid
        pid=$(cat "$app_pid_file")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        rm -f "$app_pid_file"
    fi
}
# A copy that ends on a signal still writes its exit line and statistics: the
# folder goes once nothing runs from it any more.
trap 'stop_app; sway_session_stop; for _ in $(seq 100); do pgrep -f "^$work/" >/dev/null || break; sleep 0.1; done; rm -rf "$work"' EXIT

# One program folder per run: the settings file and the log live beside the program.
for platform in xcb wayland; do
    mkdir -p "$work/$platform"
    cp "$build/tolvane" "$build/tolvane-post" "$work/$platform/"
    cp "$build"/libtolvane_sound.so "$work/$platform/" 2>/dev/null || true
    cp -r "$TOLVANE_SOURCE_DIR/resources/." "$work/$platform/"
done
if ! sway_session_start "$work" enable; then
    echo "SKIP: sway did not start here"
    exit 77
fi

floating_status_window() {
    swaymsg -t get_tree | jq -e '[.. | objects | select(has("floating_nodes")) | .floating_nodes[]
                                  | select(.name == "Tolvane")] | length > 0' >/dev/null
}
tiled_status_window() {
    swaymsg -t get_tree | jq -e '[.. | objects | select(has("nodes")) | .nodes[]
                                  | select(.name == "Tolvane" and (.nodes | length) == 0)] | length > 0' >/dev/null
}

for platform in xcb wayland; do
    # Started by the compositor, so the program has its display and session bus;
    # that bus has no tray.
    swaymsg exec "sh -c 'echo \$\$ >$app_pid_file; QT_QPA_PLATFORM=$platform exec $work/$platform/tolvane'" >/dev/null
    for _ in $(seq 300); do
        floating_status_window && break
        tiled_status_window && break
        sleep 0.1
    done
    if ! floating_status_window; then
        swaymsg -t get_tree >&2
        echo "FAIL ($platform): the status window is not floating" >&2
        exit 1
    fi
    width=$(swaymsg -t get_tree | jq '[.. | objects | select(has("floating_nodes")) | .floating_nodes[]
                                      | select(.name == "Tolvane") | .rect.width][0]')
    output=$(swaymsg -t get_outputs | jq '.[0].rect.width')
    if [ "$width" -ge "$output" ]; then
        echo "FAIL ($platform): the floating window is $width px wide, the output $output" >&2
        exit 1
    fi
    echo "ok ($platform): floating, $width px wide on a $output px output"
    stop_app
done
