# The session's SIGTERM and SIGHUP, and the X server going away, end the program as
# Exit does: status 0, the exit line last in the log, a running pause written to
# the statistics.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop none
tolvane="$E2E_PROGRAM_DIR/tolvane"

# end_run WHAT COMMAND...: starts the program, waits until its event loop answers on the
# bus, runs COMMAND (which finds the program's PID in E2E_APP_PID) to end it, then
# checks how it ended.
end_run() {
    local what=$1 status=0 lines
    shift
    rm -f "$E2E_PROGRAM_DIR/statistics.db"
    e2e_start_app
    e2e_wait_for 20 "the running program ($what)" "$tolvane" --status
    # A running pause is what the statistics' last write has to keep.
    "$tolvane" --pause 30 >/dev/null || e2e_fail "$what: --pause failed"
    local paused_at
    paused_at=$(date +%s)
    e2e_wait_for 5 "a pause of a whole second" bash -c "[ \$(date +%s) -ge $((paused_at + 2)) ]"
    lines=$(e2e_log_count "Software terminated by user.")
    "$@"
    wait "$E2E_APP_PID" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "$what: the program ended with status $status"
    tail -n1 "$(e2e_log_file)" | grep -q "> Software terminated by user."$'\r'"\$" ||
        e2e_fail "$what: the log's last line is $(tail -n1 "$(e2e_log_file)")"
    [ "$(e2e_log_count "Software terminated by user.")" -eq $((lines + 1)) ] ||
        e2e_fail "$what: not one exit line"
    [ -s "$E2E_PROGRAM_DIR/statistics.db" ] || e2e_fail "$what: no statistics written at the end"
    echo "ok: $what"
}
signal_app() { kill -"$1" "$E2E_APP_PID"; }
end_run SIGTERM signal_app TERM
end_run SIGHUP signal_app HUP

# A display of its own, taken away under the program.
mkdir -p "$E2E_ROOT/x2"
own_display=$DISPLAY
vd_start_x "$E2E_ROOT/x2" 640x480
lost_x=${pids[-1]}
end_run "the display's loss" kill -TERM "$lost_x"
export DISPLAY=$own_display
