# Feedback from the tray menu against a stand-in service on the real ports: "I like
# it!" and a message with "&", "%" and "="; HTTPS refuses its untrusted certificate,
# plain HTTP carries the fields in order, the success box comes, and after it the
# form is gone while the program runs on.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop

e2e_start_service '{"http": [{"status": 200, "body": "OK\r\n"}]}'
service=$E2E_SERVICE

export TOLVANE_SERVICE_HOST=127.0.0.1
e2e_start_app
e2e_wait_for 15 "the status window" bash -c '[ "$(xdotool search --onlyvisible --name "^Tolvane\$" | wc -l)" -ge 1 ]'

e2e_tray_menu_item 3   # "Send Feedback..."
e2e_wait_for 10 "the feedback form" bash -c 'xdotool search --onlyvisible --name "^Tolvane feedback\$"'
form=$(xdotool search --onlyvisible --name '^Tolvane feedback$' | head -1)
xdotool mousemove --window "$form" 60 22 click 1      # "I like it!"
sleep 0.3
xdotool type --delay 20 'Tea & cake: 100% = yes'
xdotool mousemove --window "$form" 430 306 click 1     # "Send"

e2e_wait_for 20 "the feedback request" grep -q '/php/feedback.php' "$service/requests.jsonl"
python3 - "$service/requests.jsonl" <<'PY' || e2e_fail "the feedback request was not as expected"
import json, sys
records = [json.loads(line) for line in open(sys.argv[1])]
feedback = [r for r in records if r.get("path") == "/php/feedback.php"]
assert len(feedback) == 1 and feedback[0]["scheme"] == "http", feedback
fields = feedback[0]["fields"]
assert [n for n, _ in fields] == ["cmd", "appname", "version", "feedback"], fields
values = dict(fields)
assert values["cmd"] == "feedback" and values["appname"] and values["version"], values
assert values["feedback"] == "I like it!\rTea & cake: 100% = yes", repr(values["feedback"])
print("ok: request", values)
PY

e2e_wait_for 10 "the success box" bash -c 'xdotool search --onlyvisible --name "^Success\$"'
[ -n "${E2E_KEEP_SHOT:-}" ] && /usr/bin/import -window root "$E2E_KEEP_SHOT"
box=$(xdotool search --onlyvisible --name '^Success$' | head -1)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
e2e_wait_for 5 "the feedback form to close" bash -c '! xdotool search --onlyvisible --name "^Tolvane feedback\$"'
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: feedback sent"
