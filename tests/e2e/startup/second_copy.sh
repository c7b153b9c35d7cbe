# A second copy exits at once with status 0 while the first keeps running.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop
e2e_start_app
e2e_wait_for 15 "the first copy's log" test -s "$(e2e_log_file)"
start=$SECONDS
status=0
timeout 10 "$E2E_PROGRAM_DIR/tolvane" >>"$E2E_APP_LOG" 2>&1 || status=$?
[ "$status" -eq 0 ] || e2e_fail "second copy ended with status $status"
[ $((SECONDS - start)) -le 3 ] || e2e_fail "second copy took too long to end"
kill -0 "$E2E_APP_PID" || e2e_fail "the first copy is gone"
[ "$(e2e_log_count "Software started.")" -eq 1 ] || e2e_fail "the second copy wrote to the log"
echo "ok: second copy"
