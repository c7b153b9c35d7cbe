#!/usr/bin/env bash
# Logic libraries build on Qt Core alone: the link line of a test program of logic
# only must hold no window, D-Bus, X11, xcb or Wayland library. Reads the link lines
# Ninja was given (the linker may drop unused libraries, so the loaded ones prove
# little). Arguments: the build folder, then test program names. Skips (77) with
# another generator.
set -euo pipefail
build=$1
shift
[ -f "$build/build.ninja" ] || { echo "skip: no build.ninja in $build"; exit 77; }
failures=0
for name in "$@"; do
    line=$(awk -v target="build tests/$name:" 'index($0, target) == 1 { found = 1 }
        found && /^ *LINK_LIBRARIES = / { print; exit }' "$build/build.ninja")
    if [ -z "$line" ]; then
        echo "FAIL: no link line for $name"
        failures=$((failures + 1))
        continue
    fi
    forbidden=$(grep -oE 'lib(Qt6(Gui|Widgets|DBus|Network|Multimedia)|X11|Xi|xcb|wayland-[a-z]+|tolvane_platform_linux|tolvane_wayland_protocols)\.(so|a)' <<<"$line" | sort -u || true)
    if [ -n "$forbidden" ]; then
        echo "FAIL: $name links $(echo "$forbidden" | tr '\n' ' ')"
        failures=$((failures + 1))
    else
        echo "ok: $name links Qt Core and logic libraries only"
    fi
done
exit $((failures > 0))
