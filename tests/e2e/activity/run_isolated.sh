#!/usr/bin/env bash
# Runs the test binary given as arguments with private HOME and XDG folders.
exec "$TOLVANE_SOURCE_DIR/tests/support/isolated.sh" "$@"
