#!/usr/bin/env bash
# Runs one test binary with its own HOME, XDG folders and runtime dir, removed afterwards.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root"
"$@"
