# Sourced by scripts (after apt_mirror.sh). A minimal Debian 12 root, as a fresh
# install has it, fetched from the mirror this machine's apt already uses.
#
# fresh_root_mirrors: sets FRESH_ROOT_MIRROR and FRESH_ROOT_SECURITY_MIRROR from
#   TOLVANE_MIRROR and TOLVANE_SECURITY_MIRROR, else from this machine's sources;
#   fails when no main mirror is known.
# fresh_root_create DIR LOG: debootstrap --variant=minbase bookworm into DIR (its
#   output in LOG), with bookworm, its updates and its security suite as sources.
# fresh_root_run DIR COMMAND...: COMMAND inside DIR with a clean environment.

fresh_root_mirrors() {
    FRESH_ROOT_MIRROR=${TOLVANE_MIRROR:-$(apt_mirror main)} || return 1
    FRESH_ROOT_SECURITY_MIRROR=${TOLVANE_SECURITY_MIRROR:-$(apt_mirror security || true)}
}

fresh_root_create() {
    local dir=$1 log=$2
    debootstrap --variant=minbase bookworm "$dir" "$FRESH_ROOT_MIRROR" >"$log" 2>&1 || return 1
    {
        echo "deb $FRESH_ROOT_MIRROR bookworm main"
        echo "deb $FRESH_ROOT_MIRROR bookworm-updates main"
        [ -z "$FRESH_ROOT_SECURITY_MIRROR" ] || echo "deb $FRESH_ROOT_SECURITY_MIRROR bookworm-security main"
    } >"$dir/etc/apt/sources.list"
}

fresh_root_run() {
    local dir=$1
    shift
    chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"
}
