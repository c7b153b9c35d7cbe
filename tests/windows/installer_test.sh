#!/usr/bin/env bash
# installer_test.sh SETUP.EXE: in the Wine prefix WINEPREFIX (fresh) on DISPLAY,
# installs silently, checks the files and the Start menu entry, starts the installed
# program (log line, status answer over the control pipe, a test alert's window),
# ends it with the session, uninstalls silently and checks that the user's files stay.
set -euo pipefail
setup=$1
wine=/usr/lib/wine/wine64
user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
program_dir="$user_dir/AppData/Local/Programs/Tolvane"
menu_entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tolvane/Tolvane.lnk"
log="$user_dir/AppData/Roaming/QUARNIX/Tolvane/Tolvane.log"

fail() { echo "installer test: $*" >&2; exit 1; }
wait_for() { # wait_for SECONDS WHAT COMMAND...
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
    sleep 0.5
  done
}
visible_windows() { xdotool search --onlyvisible --classname 'tolvane.exe' 2>/dev/null | wc -l; }
# Counted afresh at each try of wait_for.
program_ended() { ! kill -0 "$program" 2>/dev/null; }
windows_more_than() { [ "$(visible_windows)" -gt "$1" ]; }

"$wine" "$setup" /S
[ -f "$program_dir/tolvane.exe" ] || fail "tolvane.exe was not installed"
[ -f "$program_dir/platforms/qwindows.dll" ] || fail "the Qt platform plugin was not installed"
[ -f "$menu_entry" ] || fail "no Start menu entry"
echo "installer test: installed into $program_dir, Start menu entry present"

"$wine" "$program_dir/tolvane.exe" >/dev/null 2>&1 &
program=$!
wait_for 120 '"Software started." in the log' grep -q "Software started." "$log"
echo "installer test: the log in the roaming folder says \"Software started.\""
wait_for 60 "the status window" windows_more_than 0
"$wine" "$program_dir/tolvane.exe" --status >/dev/null 2>&1 || fail "--status did not reach the running copy"
echo "installer test: --status answered over the control pipe"
# Wine runs the program in the process it was started as: its mappings name the DLLs.
maps="/proc/$program/maps"
if grep -qi 'tolvane\.exe' "$maps" 2>/dev/null; then
  ! grep -qi 'qt6network' "$maps" || fail "the tray program loaded Qt6Network.dll"
  echo "installer test: the tray program runs without Qt6Network.dll"
else
  echo "installer test: the program's mappings cannot be read here; Qt6Network.dll not checked"
fi
before=$(visible_windows)
"$wine" "$program_dir/tolvane.exe" --test-alert >/dev/null 2>&1 || fail "--test-alert was refused"
wait_for 60 "the alert window" windows_more_than "$before"
echo "installer test: the test alert opened ($before window(s) before, $(visible_windows) after)"

# The end of the session ends the program as Exit does (as logout does on Linux).
"$wine" wineboot --end-session >/dev/null 2>&1 || true
wait_for 60 "the program to end with the session" program_ended
grep -q "Software terminated by user." "$log" || fail "the session's end did not run the exit work"
wait "$program" 2>/dev/null || true
echo "installer test: the session's end ended the program through its exit work"

"$wine" "$program_dir/uninstall.exe" /S
# The uninstaller runs from a copy of itself and returns at once.
wait_for 60 "the uninstaller to remove the program" test ! -e "$program_dir/tolvane.exe"
[ ! -e "$menu_entry" ] || fail "the Start menu entry stayed"
[ -f "$log" ] || fail "the uninstaller removed the user's log"
echo "installer test: uninstalled; the user's log stays"
