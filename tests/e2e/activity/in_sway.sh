#!/usr/bin/env bash
# Runs a program inside a headless sway session, as an unprivileged user when
# started as root. Exits 77 (skipped) when sway is missing or cannot start here.
#
#   in_sway.sh program [args...]
set -euo pipefail
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 77; }
. "$(dirname "${BASH_SOURCE[0]}")/sway_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sway.XXXXXX")
trap 'sway_session_stop; rm -rf "$work"' EXIT
# The program goes along as a copy: the build folder may not be readable to the user.
mkdir -p "$work/bin"
cp "$1" "$work/bin/"
program="$work/bin/$(basename "$1")"
shift
if ! sway_session_start "$work" disable; then
    echo "SKIP: sway did not start here"
    exit 77
fi
"${AS_USER[@]}" "$program" "$@"
