#!/bin/sh
# program_maps_no_network.sh PROGRAM [OBJDUMP]
# The program that stays in the tray all day must not load the network and TLS
# libraries: posting is the helper's job. Fails with the offending libraries.
# A Windows program is read with the cross objdump: its imports name the DLLs.
set -eu
program=$1
[ -f "$program" ] || { echo "no program at $program" >&2; exit 1; }
case "$program" in
  *.exe) found=$("${2:-x86_64-w64-mingw32-objdump}" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' \
                 | grep -iE '^(Qt6Network|libssl|libcrypto|ws2_32|winhttp|wininet)' || true) ;;
  *) found=$(ldd "$program" | grep -E 'libQt6Network|libssl|libcrypto|libgssapi|libproxy' || true) ;;
esac
if [ -n "$found" ]; then
    echo "$program loads network libraries:" >&2
    echo "$found" >&2
    exit 1
fi
echo "ok: $program loads no network library"
