# The command line against the running program on the test's private session bus:
# exit codes without a program, pause and resume, the status JSON, --follow, a
# pause kept across a restart, and a second plain start that shows the window.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
tolvane="$E2E_PROGRAM_DIR/tolvane"
out="$E2E_ROOT/out.txt"
err="$E2E_ROOT/err.txt"

# run EXPECTED_STATUS ARGS...: runs a command-line call and checks its exit status
# and, for a failure, its one line on stderr.
run() {
    local expected=$1 status=0
    shift
    timeout 20 "$tolvane" "$@" >"$out" 2>"$err" || status=$?
    [ "$status" -eq "$expected" ] || e2e_fail "tolvane $* ended with $status, not $expected: $(cat "$err")"
    if [ "$expected" -ne 0 ]; then
        [ "$(wc -l <"$err")" -eq 1 ] || e2e_fail "tolvane $* did not say why on one line: $(cat "$err")"
    fi
}

json_field() { python3 -c 'import json,sys; print(json.loads(sys.stdin.readline())[sys.argv[1]])' "$1"; }

# Nothing running: every command ends with 1, and none starts the program.
for args in "--status" "--status --json" "--pause 30" "--pause tomorrow" "--resume" "--reset" "--show" \
            "--test-alert" "--follow"; do
    # shellcheck disable=SC2086
    run 1 $args
done
[ ! -e "$(e2e_log_file)" ] || e2e_fail "a command-line call started the program"
# No session bus at all: 1 as well.
status=0
DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_ROOT/no-bus" timeout 20 "$tolvane" --status >"$out" 2>"$err" || status=$?
[ "$status" -eq 1 ] || e2e_fail "--status without a session bus ended with $status"
# Bad arguments: 2.
for args in "--pause 0" "--pause 1441" "--pause soon" "--pause" "--bogus" "--json" "--resume --reset"; do
    # shellcheck disable=SC2086
    run 2 $args
done
run 0 --help
grep -q -- "--follow" "$out" || e2e_fail "--help does not list --follow"
run 0 --version
grep -q "^Tolvane [0-9]" "$out" || e2e_fail "--version printed: $(cat "$out")"

e2e_start_desktop
e2e_start_app
e2e_wait_for 20 "the control interface" "$tolvane" --status
run 0 --status --json
[ "$(json_field state <"$out")" = working ] || e2e_fail "not working at start: $(cat "$out")"

# --follow: a line now, one per change, and a clean end on SIGTERM.
follow_out="$E2E_ROOT/follow.txt"
"$tolvane" --follow >"$follow_out" 2>>"$E2E_APP_LOG" &
follow_pid=$!
E2E_PIDS+=("$follow_pid")
e2e_wait_for 10 "the first --follow line" test -s "$follow_out"

before=$(date +%s)
run 0 --pause 30
after=$(date +%s)
run 0 --status --json
[ "$(json_field state <"$out")" = paused ] || e2e_fail "--pause 30 did not pause: $(cat "$out")"
until=$(json_field pausedUntil <"$out" | xargs -I{} date -d {} +%s)
[ "$until" -ge $((before + 1800)) ] && [ "$until" -le $((after + 1800)) ] ||
    e2e_fail "paused until $until, not 30 minutes after $before"
e2e_wait_for 10 "a paused line from --follow" grep -q '"class":"paused"' "$follow_out"
run 0 --status
grep -q "^state: paused" "$out" || e2e_fail "--status printed: $(cat "$out")"

# The pause is kept across a restart.
kill "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
e2e_wait_for 10 "--follow to end with the program" bash -c "! kill -0 $follow_pid"
tail -1 "$follow_out" | grep -q '"class":"stopped"' || e2e_fail "--follow did not say the program ended"
e2e_start_app
e2e_wait_for 20 "the control interface after the restart" "$tolvane" --status
run 0 --status --json
[ "$(json_field state <"$out")" = paused ] || e2e_fail "the restart lost the pause: $(cat "$out")"
[ "$(json_field pausedUntil <"$out" | xargs -I{} date -d {} +%s)" -eq "$until" ] || e2e_fail "the restart moved the pause"

"$tolvane" --follow >"$follow_out" 2>>"$E2E_APP_LOG" &
follow_pid=$!
E2E_PIDS+=("$follow_pid")
e2e_wait_for 10 "the first --follow line" grep -q '"class":"paused"' "$follow_out"
run 0 --resume
run 0 --status --json
[ "$(json_field state <"$out")" = working ] || e2e_fail "--resume did not resume: $(cat "$out")"
[ -z "$(json_field pausedUntil <"$out")" ] || e2e_fail "--resume left a pause end"
e2e_wait_for 10 "a working line from --follow" grep -q '"class":"working"' "$follow_out"
kill -TERM "$follow_pid"
status=0
wait "$follow_pid" || status=$?
[ "$status" -eq 0 ] || e2e_fail "--follow ended with $status on SIGTERM"
python3 -c '
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    assert set(d) == {"text", "tooltip", "class", "percentage"}, d
' "$follow_out" || e2e_fail "--follow printed lines a status bar cannot read: $(cat "$follow_out")"

# A second plain start ends at once and brings the hidden status window back.
e2e_wait_for 15 "the status window" bash -c 'xdotool search --onlyvisible --name "^Tolvane\$"'
window=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
e2e_wait_for 10 "the status window to hide" bash -c '! xdotool search --onlyvisible --name "^Tolvane\$"'
status=0
timeout 10 "$tolvane" >>"$E2E_APP_LOG" 2>&1 || status=$?
[ "$status" -eq 0 ] || e2e_fail "second copy ended with $status"
e2e_wait_for 10 "the status window after a second start" bash -c 'xdotool search --onlyvisible --name "^Tolvane\$"'
kill -0 "$E2E_APP_PID" || e2e_fail "the first copy is gone"
echo "ok: control from the command line"
