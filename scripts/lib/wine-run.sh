#!/bin/sh
# ctest's CMAKE_CROSSCOMPILING_EMULATOR for the Windows build: runs one Windows
# program under Wine. scripts/windows.sh sets WINEPREFIX, WINEPATH, QT_PLUGIN_PATH
# and DISPLAY (Xvfb) for the whole run.
# A QtTest program's own output never reaches stdout under Wine: such a program
# writes its results to a file, printed here so that ctest's log shows them.
# Wine keeps variables named QT_* on the Unix side; WINEQT_* reach the program as QT_*.
# With TOLVANE_WINE_LOOPBACK=1 the stand-in web service (python3 and openssl, which a
# Windows program cannot start) runs here on the Linux side for the test's whole run;
# the test finds it through TOLVANE_LOOPBACK_READY (its ports and CA) and
# TOLVANE_LOOPBACK_DIR (its folder), both as Windows paths on drive Z:.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$name=\"\$$name\""
done
program=$1
case "$(basename "$program")" in
  tst_*.exe) ;;
  *) exec /usr/lib/wine/wine64 "$@" ;;
esac

service=
service_dir=
stop_service() {
  [ -n "$service" ] && kill "$service" 2>/dev/null && wait "$service" 2>/dev/null
  [ -n "$service_dir" ] && rm -rf "$service_dir"
}
trap stop_service EXIT
if [ "${TOLVANE_WINE_LOOPBACK:-}" = 1 ] && command -v python3 >/dev/null && command -v openssl >/dev/null; then
  service_dir=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-wine-service.XXXXXX") || exit 1
  python3 "$TOLVANE_SOURCE_DIR/tests/support/online/loopback_service.py" --dir "$service_dir" \
    >"$service_dir/ready.json" &
  service=$!
  tries=0
  until [ -s "$service_dir/ready.json" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$service" 2>/dev/null; then
      echo "wine-run: the loopback service did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  # The CA's path as the Windows side names it.
  TOLVANE_LOOPBACK_READY=$(sed 's|"ca": "|"ca": "Z:|' "$service_dir/ready.json")
  TOLVANE_LOOPBACK_DIR="Z:$service_dir"
  export TOLVANE_LOOPBACK_READY TOLVANE_LOOPBACK_DIR
fi

for arg in "$@"; do
  case "$arg" in -o) /usr/lib/wine/wine64 "$@"; exit $? ;; esac
done
results=$(mktemp "${TMPDIR:-/tmp}/tolvane-wine-test.XXXXXX") || exit 1
/usr/lib/wine/wine64 "$@" -o "$results,txt"
rc=$?
cat "$results"
rm -f "$results"
exit $rc
