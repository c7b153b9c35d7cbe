#!/usr/bin/env bash
# Runs the given test binary on a private bus that serves as both session and
# system bus; dbus-run-session stops the bus when the test ends.
set -euo pipefail
exec dbus-run-session -- bash -c \
  'DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS exec "$TOLVANE_SOURCE_DIR/tests/support/isolated.sh" "$@"' \
  run_on_private_bus "$@"
