#!/usr/bin/env bash
# Runs one whole-program test script on a private session bus in a virtual X display.
set -euo pipefail
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$@"
