#!/usr/bin/env bash
# What `apt install` of the package pulls into a fresh Debian 12 system, and where it
# comes from.
#
#   sudo bench/package/installed_size.sh [package.deb]   (default: builds it with scripts/package.sh)
#
# Prints, for the package with and without recommends, the number of packages apt
# newly installs and their installed size (the sum of Installed-Size, in apt's MB,
# and apt's own "After this operation" figure beside it), and in the same run the
# floor: libqt6widgets6 + libqt6gui6, which every Qt 6 Widgets program pulls. Then
# what each entry of the package's Depends adds on top of the floor, what each
# recommended package saves when left out, and the heaviest packages with the chain
# of dependencies that brings each in.
#
# Every figure comes from apt's dry run in a minimal root made with debootstrap
# (--variant=minbase) from this machine's mirror: nothing is downloaded or
# installed. The root is made once and kept in BASE_ROOT (default
# /var/cache/tolvane-bench/bookworm-minbase); its package lists are refreshed when
# older than a day. Each run looks at it through an overlay, so the cached root stays
# as debootstrap left it. Needs root, debootstrap and overlayfs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here/../.."
[ "$(id -u)" -eq 0 ] || { echo "installed_size: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
fail() { echo "installed_size: FAIL: $*" >&2; exit 1; }
. scripts/lib/apt_mirror.sh
. scripts/lib/fresh_root.sh

deb=${1:-$(./scripts/package.sh | tail -1)}
[ -f "$deb" ] || fail "no package at $deb"
base=${BASE_ROOT:-/var/cache/tolvane-bench/bookworm-minbase}

if [ ! -e "$base/.tolvane-base-ready" ]; then
    fresh_root_mirrors || fail "no Debian mirror in this machine's apt sources: set TOLVANE_MIRROR"
    echo "installed_size: making the base root in $base (debootstrap, a few minutes)" >&2
    rm -rf --one-file-system "$base.new"
    mkdir -p "$(dirname "$base")"
    fresh_root_create "$base.new" "$base.new.log" || { tail -20 "$base.new.log" >&2; fail "debootstrap"; }
    fresh_root_run "$base.new" apt-get update -qq || fail "apt-get update in the new root"
    touch "$base.new/.tolvane-base-ready"
    rm -rf --one-file-system "$base"
    mv "$base.new" "$base"
    rm -f "$base.new.log"
elif [ -z "$(find "$base/var/lib/apt/lists" -maxdepth 1 -name '*_InRelease' -mmin -1440 | head -1)" ]; then
    # Fresh lists only: the installed packages stay as debootstrap made them.
    fresh_root_run "$base" apt-get update -qq || fail "apt-get update in $base"
fi

work=$(mktemp -d /var/tmp/tolvane-size.XXXXXX)
mounted=""
cleanup() {
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
mkdir "$work/upper" "$work/scratch" "$work/root"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/scratch" "$work/root" ||
    fail "overlay mount"
mounted=$work/root
cp "$deb" "$work/root/tmp/"

echo "fresh root: Debian $(cat "$base/etc/debian_version"), debootstrap --variant=minbase," \
     "$(fresh_root_run "$base" dpkg-query -W | wc -l) packages; package $(basename "$deb")"
python3 "$here/installed_size.py" "$work/root" "/tmp/$(basename "$deb")" "$base/var/lib/dpkg/status"
