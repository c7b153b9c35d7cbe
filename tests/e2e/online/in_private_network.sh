#!/usr/bin/env bash
# Runs a whole-program test in a private network and mount namespace, so a stand-in
# service can own 127.0.0.1:443 and :80 and X display numbers are private too.
# Exits 77 (skipped) where no namespace can be had (not root, no user namespaces).
set -euo pipefail
if [ "${TOLVANE_E2E_IN_NETNS:-}" != 1 ]; then
    if ! unshare -n -m --propagation private true 2>/dev/null; then
        echo "SKIP: no private network namespace here (needs root and unshare -n)"
        exit 77
    fi
    TOLVANE_E2E_IN_NETNS=1 exec unshare -n -m --propagation private -- "$0" "$@"
fi
ip link set lo up
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix 2>/dev/null || { mkdir -p /tmp/.X11-unix && mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix; }
exec "$TOLVANE_SOURCE_DIR/tests/e2e/run_e2e.sh" "$@"
