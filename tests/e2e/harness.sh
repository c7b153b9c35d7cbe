# Shared helpers for whole-program tests. Source it from a test script that runs
# on its own X display and session bus (see run_e2e.sh).
# Every process started here is remembered by PID and stopped on exit.
set -euo pipefail

E2E_PIDS=()
E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-e2e.XXXXXX")
# The desktop comes from the shared script, which keeps its processes in `pids`.
source "$TOLVANE_SOURCE_DIR/scripts/lib/virtual_desktop.sh"
VD_NAME=e2e
pids=()

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    vd_stop_all
    # A copy that ends on a signal still writes its exit line and statistics:
    # the folder goes once nothing runs from it any more.
    for _ in $(seq 100); do pgrep -f "^$E2E_ROOT/" >/dev/null || break; sleep 0.1; done
    rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${E2E_APP_LOG:-}" ] && [ -f "$E2E_APP_LOG" ]; then
        echo "--- program output ---" >&2
        cat "$E2E_APP_LOG" >&2
    fi
    exit 1
}

# A copy of the built program with the files beside it, in a writable folder, and
# private HOME and XDG folders, so the user's own files are never touched.
e2e_setup() {
    local build=${TOLVANE_BUILD_DIR:?TOLVANE_BUILD_DIR is not set}
    E2E_PROGRAM_DIR="$E2E_ROOT/program"
    mkdir -p "$E2E_PROGRAM_DIR" "$E2E_ROOT/home" "$E2E_ROOT/config" "$E2E_ROOT/runtime"
    chmod 700 "$E2E_ROOT/runtime"
    cp "$build/tolvane" "$build/tolvane-post" "$build/tolvane-sound" "$build/tolvane-stats" "$E2E_PROGRAM_DIR/"
    cp -r "$TOLVANE_SOURCE_DIR/resources/." "$E2E_PROGRAM_DIR/"
    # The tray's pictures as drawn at build time.
    cp "$build"/icons/*.png "$E2E_PROGRAM_DIR/icons/"
    export HOME="$E2E_ROOT/home" XDG_CONFIG_HOME="$E2E_ROOT/config" XDG_RUNTIME_DIR="$E2E_ROOT/runtime"
    export QT_QPA_PLATFORM=xcb
    E2E_APP_LOG="$E2E_ROOT/app-output.txt"
}

# e2e_start_desktop [tray|none]: the window manager and, unless "none", a tray host (its
# PID in VD_TRAY_PID); returns once the window manager runs.
e2e_start_desktop() {
    vd_start_desktop "${1:-tray}"
}

# Starts the program copy in the background; its PID is in E2E_APP_PID.
e2e_start_app() {
    "$E2E_PROGRAM_DIR/tolvane" >>"$E2E_APP_LOG" 2>&1 &
    E2E_APP_PID=$!
    E2E_PIDS+=("$E2E_APP_PID")
}

# e2e_wait_for SECONDS WHAT COMMAND...: polls COMMAND every 0.1 s until it succeeds.
e2e_wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || e2e_fail "timed out after ${seconds}s waiting for $what"
        sleep 0.1
    done
}

e2e_log_file() { echo "$E2E_PROGRAM_DIR/Tolvane.log"; }

# Number of log lines ending in the given message.
e2e_log_count() {
    local file
    file=$(e2e_log_file)
    [ -f "$file" ] || { echo 0; return; }
    grep -c -- "> $1"$'\r'"\$" "$file" || true
}

# Opens the tray icon's menu and chooses the item that is N-th from the bottom
# (1: "Exit"). Counting from the bottom by keyboard skips no disabled item there.
e2e_tray_menu_item() {
    local n=$1 geometry x y
    e2e_wait_for 10 "the tray icon" bash -c 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"'
    geometry=$(xwininfo -root -tree | grep '"panel": ("panel" "trayer")' | head -1 | awk '{print $(NF)}')
    x=${geometry#+}; x=${x%%+*}; y=${geometry##*+}
    xdotool mousemove $((x + 12)) $((y + 12)) click 3
    sleep 0.5
    for _ in $(seq "$n"); do xdotool key Up; done
    xdotool key Return
}

# Starts the stand-in web service on 127.0.0.1:443 and :80 (only inside the private
# network of in_private_network.sh) with the scripted replies given as JSON. Its
# folder, with requests.jsonl, is E2E_SERVICE.
e2e_start_service() {
    E2E_SERVICE="$E2E_ROOT/service"
    mkdir -p "$E2E_SERVICE"
    printf '%s\n' "$1" >"$E2E_SERVICE/script.json"
    python3 "$TOLVANE_SOURCE_DIR/tests/support/online/loopback_service.py" --dir "$E2E_SERVICE" \
        --https-port 443 --http-port 80 >"$E2E_SERVICE/ready.json" 2>"$E2E_SERVICE/errors.txt" &
    E2E_PIDS+=($!)
    e2e_wait_for 20 "the stand-in service" test -s "$E2E_SERVICE/ready.json"
}
