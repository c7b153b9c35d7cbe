# The update check against a stand-in service on the real ports: HTTPS is tried
# first and its untrusted certificate refused, plain HTTP then carries the eight
# fields in order, the store keeps the announced version, and the popup shows at
# the top right and goes away by itself.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
e2e_setup
e2e_start_desktop

e2e_start_service '{"http": [{"status": 200, "body": "<version>9.1</version>\r\n<url>https://downloads.example/tolvane.exe</url>\r\n<size>1</size>\r\n<result>1</result>\r\n<date>x</date>\r\n<important></important>\r\n"}]}'
service=$E2E_SERVICE

export TOLVANE_SERVICE_HOST=127.0.0.1
e2e_start_app
e2e_wait_for 20 "the plain HTTP request" grep -q '"scheme": "http"' "$service/requests.jsonl"

python3 - "$service/requests.jsonl" <<'PY' || e2e_fail "the requests were not as expected"
import json, sys
records = [json.loads(line) for line in open(sys.argv[1])]
assert records[0]["scheme"] == "https" and records[0]["event"] == "tls-failed", records[0]
http = [r for r in records if r["scheme"] == "http"]
assert len(http) == 1, records
fields = http[0]["fields"]
names = [n for n, _ in fields]
assert names == ["cmd", "appname", "version", "computername", "username", "os", "local", "guid"], names
values = dict(fields)
assert values["cmd"] == "check" and values["appname"] and values["version"], values
assert " (Version " in values["os"], values
raw = open("/etc/machine-id").read().strip() if __import__("os").path.exists("/etc/machine-id") else ""
assert not raw or raw.lower() not in values["guid"].replace("-", "").lower(), "raw machine id sent"
assert http[0]["path"] == "/php/check2.php", http[0]
print("ok: requests", values)
PY

popup_visible() { xdotool search --onlyvisible --name '^UPDATE AVAILABLE$' | head -n1 | grep -q .; }
e2e_wait_for 10 "the update popup" popup_visible
sleep 0.5
id=$(xdotool search --onlyvisible --name '^UPDATE AVAILABLE$' | head -n1)
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$X" -eq $((1280 - 320 - 5)) ] && [ "$Y" -eq 5 ] || e2e_fail "popup at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -eq 320 ] && [ "$HEIGHT" -eq 68 ] || e2e_fail "popup size ${WIDTH}x$HEIGHT"
[ -n "${TOLVANE_E2E_SHOT:-}" ] && /usr/bin/import -window root "$TOLVANE_E2E_SHOT"

store=$(find "$XDG_CONFIG_HOME" -name '*.conf' | head -n1)
grep -q '^CurrentVersion=9.1' "$store" || e2e_fail "the store does not hold the announced version: $(cat "$store")"
grep -q '^LastUpdateInform=' "$store" || e2e_fail "no LastUpdateInform in the store"

popup_gone() { ! popup_visible; }
e2e_wait_for 20 "the popup to close by itself" popup_gone
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "ok: update popup"
