#!/bin/sh
# The program that stays in the tray all day must not load the media libraries:
# playing sounds is the helper's job. Fails with the offending libraries.
set -eu
program=$1
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }
found=$(ldd "$program" | grep -E 'libQt6Multimedia|libpulse|libgst|libsndfile' || true)
if [ -n "$found" ]; then
    echo "$program loads media libraries:" >&2
    echo "$found" >&2
    exit 1
fi
echo "ok: $program loads no media library"
