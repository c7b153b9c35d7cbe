# A fresh start writes exactly one "Software started." line, ended by CR LF, and
# leaves no writability probe behind.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop
e2e_start_app
e2e_wait_for 15 "the log file" test -s "$(e2e_log_file)"
sleep 1
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended on its own"
[ "$(wc -l < "$(e2e_log_file)")" -eq 1 ] || e2e_fail "the log holds more than one line"
[ "$(e2e_log_count "Software started.")" -eq 1 ] || e2e_fail "no single 'Software started.' line"
[ ! -e "$E2E_PROGRAM_DIR/chk.tmp" ] || e2e_fail "chk.tmp left behind"
echo "ok: first start"
