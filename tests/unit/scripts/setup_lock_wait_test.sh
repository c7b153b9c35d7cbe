#!/usr/bin/env bash
# setup.sh waits for another apt's lock instead of failing at once: every apt-get it
# runs asks for a lock timeout. Runs with stand-ins for dpkg-query, sudo and apt-get.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"               # nothing installed
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$*" >>"%s/calls"\n' "$work" >"$work/bin/apt-get"
chmod +x "$work/bin/"*
PATH="$work/bin:$PATH" bash "$here/../../../scripts/setup.sh" >/dev/null
[ "$(grep -c . "$work/calls")" -eq 2 ] || { echo "FAIL: apt-get calls: $(cat "$work/calls")"; exit 1; }
while read -r call; do
    case " $call " in
    *" -o DPkg::Lock::Timeout=600 "*) ;;
    *) echo "FAIL: no lock wait in: apt-get $call"; exit 1 ;;
    esac
done <"$work/calls"
echo "ok: setup waits for the apt lock"
