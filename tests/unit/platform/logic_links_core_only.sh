#!/usr/bin/env bash
# Logic libraries build on Qt Core alone: a test program of logic only must not load
# a window, D-Bus, X11, xcb or Wayland library. Arguments: such test programs.
set -euo pipefail
failures=0
for program in "$@"; do
    forbidden=$(ldd "$program" | grep -oE 'lib(Qt6(Gui|Widgets|DBus|Network|Multimedia)|X11|Xi|xcb|wayland-[a-z]+)\.so[^ ]*' || true)
    if [ -n "$forbidden" ]; then
        echo "FAIL: $(basename "$program") loads $(echo "$forbidden" | tr '\n' ' ')"
        failures=$((failures + 1))
    else
        echo "ok: $(basename "$program") loads Qt Core without window or desktop libraries"
    fi
done
exit $((failures > 0))
