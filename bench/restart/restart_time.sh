#!/usr/bin/env bash
# Restart time: from pressing Enter on "Yes" in the "Reset to Defaults" question to
# the new copy's status window on screen, on a virtual X display with a window
# manager and a tray host. Runs a copy of the program in a temporary folder with
# private HOME and XDG folders. The window is looked for with one xdotool call at a
# time, which bounds the resolution to a few milliseconds.
#
#   bench/restart/restart_time.sh [runs]     (default 5; needs build/ to be built)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TOLVANE_SOURCE_DIR=$root TOLVANE_BUILD_DIR=$root/build BENCH_RUNS=${1:-5}
exec "$root/tests/e2e/run_e2e.sh" "$root/bench/restart/restart_rounds.sh"
