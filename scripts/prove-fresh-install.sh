#!/usr/bin/env bash
# Proves the package on a fresh system: builds it, makes a minimal Debian 12 root
# with debootstrap, installs the package there with apt (which must pull every
# library and plugin), starts /usr/bin/tolvane as an ordinary user in a virtual X
# display, checks that the status window appears and that settings and log land in
# that user's ~/.config/QUARNIX/Tolvane/, then removes the package and checks that
# none of its files are left. Needs root, debootstrap and the Debian mirror this
# machine's apt uses (taken from its sources; TOLVANE_MIRROR and
# TOLVANE_SECURITY_MIRROR override it).
# The fresh root is removed at the end unless TOLVANE_KEEP_ROOT=1.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "prove: needs root (debootstrap, chroot)" >&2; exit 1; }

say() { echo "prove: $*"; }
fail() { echo "prove: FAIL: $*" >&2; exit 1; }
. scripts/lib/apt_mirror.sh
. scripts/lib/fresh_root.sh
fresh_root_mirrors || fail "no Debian mirror in this machine's apt sources: set TOLVANE_MIRROR"
say "mirror $FRESH_ROOT_MIRROR${FRESH_ROOT_SECURITY_MIRROR:+, security $FRESH_ROOT_SECURITY_MIRROR}"
. scripts/lib/virtual_desktop.sh
VD_NAME=prove

deb=$(./scripts/package.sh | tail -1)
say "package $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

work=$(mktemp -d /var/tmp/tolvane-prove.XXXXXX)
fresh=$work/root
pids=()
mounted=()
cleanup() {
    vd_stop_all
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    [ "${TOLVANE_KEEP_ROOT:-}" = 1 ] && { say "kept $fresh"; return; }
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
in_root() { fresh_root_run "$fresh" "$@"; }

say "debootstrap --variant=minbase bookworm"
fresh_root_create "$fresh" "$work/debootstrap.log" || { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$fresh/proc" && mounted+=("$fresh/proc")
mount --bind /dev "$fresh/dev" && mounted+=("$fresh/dev")
say "fresh root: $(in_root dpkg-query -W | wc -l) packages"

cp "$deb" "$fresh/tmp/"
in_root apt-get update -qq
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { tail -30 "$work/install.log"; fail "apt install of the package"; }
say "apt install pulled $(grep -c '^Setting up' "$work/install.log") packages; now $(in_root dpkg-query -W | wc -l) installed"
in_root dpkg -L tolvane | sort >"$work/files.txt"
[ "$(readlink "$fresh/usr/bin/tolvane")" = ../lib/tolvane/tolvane ] || fail "/usr/bin/tolvane is not the relative link"
# The post helper runs with what apt pulled: a refused connection is its answer.
answer=$(echo '{"host":"127.0.0.1","httpsPort":9,"httpPort":9,"path":"/","fields":["cmd=check"]}' |
         in_root /usr/lib/tolvane/tolvane-post) || fail "tolvane-post did not run"
grep -q '"ok":false' <<<"$answer" || fail "tolvane-post answered: $answer"
say "tolvane-post runs: $answer"

in_root useradd --create-home --shell /bin/sh tester
uid=$(in_root id -u tester)

# The display lives outside the fresh root; the program reaches it through the socket.
vd_start_x "$work" 1024x640
mkdir -p "$fresh/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$fresh/tmp/.X11-unix" && mounted+=("$fresh/tmp/.X11-unix")
vd_start_desktop

runtime=/run/user/$uid
mkdir -p "$fresh$runtime" && chown "$uid:$uid" "$fresh$runtime" && chmod 700 "$fresh$runtime"
chroot --userspec="$uid:$uid" "$fresh" env -i HOME=/home/tester USER=tester PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 /usr/bin/tolvane >"$work/program.txt" 2>&1 &
app=$!
pids+=("$app")

deadline=$((SECONDS + 30))
until [ -n "$(xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null)" ]; do
    kill -0 "$app" 2>/dev/null || { cat "$work/program.txt"; fail "the program ended"; }
    [ $SECONDS -lt $deadline ] || { cat "$work/program.txt"; fail "no status window after 30 s"; }
    sleep 0.2
done
window=$(xdotool search --onlyvisible --name '^Tolvane$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
say "status window ${WIDTH}x${HEIGHT} at $X,$Y, $(ps -o rss= -p "$app" | tr -d ' ') KiB resident"
/usr/bin/import -window root "$work/screen.png"
sleep 2

data=$fresh/home/tester/.config/QUARNIX/Tolvane
[ -f "$data/Tolvane.log" ] || fail "no event log in ~/.config/QUARNIX/Tolvane/"
grep -q '> Software started\.' "$data/Tolvane.log" || fail "the log has no start line"
[ -f "$data/settings.ini" ] || fail "no settings file in ~/.config/QUARNIX/Tolvane/"
[ "$(stat -c %u "$data/Tolvane.log")" = "$uid" ] || fail "the log does not belong to the user"
leftovers=$(find "$fresh/usr/lib/tolvane" -newer "$work/files.txt" -type f)
[ -z "$leftovers" ] || fail "files written beside the program: $leftovers"
say "data folder: $(ls "$data" | tr '\n' ' ')"
say "log: $(tr -d '\r' <"$data/Tolvane.log")"
if grep -v '^$' "$work/program.txt" >/dev/null; then
    say "program output:"
    sed 's/^/  | /' "$work/program.txt"
fi

kill "$app"
wait "$app" 2>/dev/null || true
in_root apt-get purge -y -q tolvane >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "purge"; }
left=()
while read -r path; do
    [ -e "$fresh$path" ] || [ -L "$fresh$path" ] || continue
    [ -d "$fresh$path" ] && [ ! -L "$fresh$path" ] && continue # shared folders such as /usr/bin stay
    left+=("$path")
done <"$work/files.txt"
[ -d "$fresh/usr/lib/tolvane" ] && left+=(/usr/lib/tolvane)
((${#left[@]} == 0)) || fail "left after purge: ${left[*]}"
say "purged: none of the package's $(wc -l <"$work/files.txt") paths are left"
say "ok"
