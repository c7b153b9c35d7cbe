#!/usr/bin/env bash
# The install proof takes its mirror from the machine's apt sources: both formats,
# options, disabled stanzas, source-only entries and address schemes debootstrap
# cannot fetch from.
set -euo pipefail
. "$(dirname "$0")/../../../scripts/lib/apt_mirror.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
expect() { # expect <what> <wanted> <kind> <files...>
    local what=$1 wanted=$2 kind=$3 got
    shift 3
    got=$(apt_mirror "$kind" "$@") || got="<none>"
    if [ "$got" = "$wanted" ]; then echo "ok: $what"; else echo "FAIL: $what: got $got, wanted $wanted"; failures=$((failures + 1)); fi
}

cat >"$dir/one.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb-src http://source.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/a.gpg] http://one.example/debian/ bookworm main
deb http://security.example/debian-security bookworm-security main
LIST
cat >"$dir/stanzas.sources" <<'SOURCES'
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Enabled: no

Types: deb-src deb
# the first address is not one debootstrap can use
URIs: mirror+file:/etc/apt/mirrors.txt
 https://two.example/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://security.two.example/debian-security
Suites: bookworm-security
Components: main
SOURCES
cat >"$dir/empty.list" <<'LIST'
deb-src http://source.example/debian bookworm main
LIST

expect "one-line entry with options, trailing slash dropped" http://one.example/debian main "$dir/one.list"
expect "one-line security entry" http://security.example/debian-security security "$dir/one.list"
expect "deb822: disabled stanza and unusable scheme skipped" https://two.example/debian main "$dir/stanzas.sources"
expect "deb822 security stanza" http://security.two.example/debian-security security "$dir/stanzas.sources"
expect "first file wins" http://one.example/debian main "$dir/one.list" "$dir/stanzas.sources"
expect "source entries only" "<none>" main "$dir/empty.list"
expect "missing file" "<none>" main "$dir/absent.list"
exit $((failures > 0))
