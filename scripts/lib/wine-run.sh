#!/bin/sh
# ctest's CMAKE_CROSSCOMPILING_EMULATOR for the Windows build: runs one Windows
# program under Wine. scripts/windows.sh sets WINEPREFIX, WINEPATH, QT_PLUGIN_PATH
# and DISPLAY (Xvfb) for the whole run.
# A QtTest program's own output never reaches stdout under Wine: such a program
# writes its results to a file, printed here so that ctest's log shows them.
# Wine keeps variables named QT_* on the Unix side; WINEQT_* reach the program as QT_*.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$name=\"\$$name\""
done
program=$1
case "$(basename "$program")" in
  tst_*.exe) ;;
  *) exec /usr/lib/wine/wine64 "$@" ;;
esac
for arg in "$@"; do
  case "$arg" in -o) exec /usr/lib/wine/wine64 "$@" ;; esac
done
results=$(mktemp "${TMPDIR:-/tmp}/tolvane-wine-test.XXXXXX") || exit 1
/usr/lib/wine/wine64 "$@" -o "$results,txt"
rc=$?
cat "$results"
rm -f "$results"
exit $rc
