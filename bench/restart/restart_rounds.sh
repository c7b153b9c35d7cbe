# The rounds of restart_time.sh, run inside its virtual display.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh"
e2e_setup
export TOLVANE_SERVICE_HOST=127.0.0.1:9
e2e_start_desktop
e2e_start_app
old=$E2E_APP_PID
e2e_wait_status_window "$old"
sleep 1

# The PID of a visible status window of another copy (the tray icon's small
# window has the same name and comes first).
new_window_pid() {
    local id pid X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        [ "${WIDTH:-0}" -ge 100 ] || continue
        pid=$(xdotool getwindowpid "$id" 2>/dev/null) || continue
        [ "$pid" != "$old" ] && { echo "$pid"; return 0; }
    done
    return 1
}

times=()
for run in $(seq "$BENCH_RUNS"); do
    e2e_press_reset_to_defaults "$old"
    start=$(date +%s%N)
    xdotool key Return
    until new=$(new_window_pid); do
        [ $(( $(date +%s%N) - start )) -lt 10000000000 ] || e2e_fail "run $run: no new window after 10 s"
    done
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    E2E_PIDS+=("$new")
    echo "run $run: $ms ms"
    times+=("$ms")
    old=$new
    sleep 1
done
printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms, worst: " a[NR] " ms over " NR " runs"}'
