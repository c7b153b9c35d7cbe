#!/usr/bin/env bash
# The package's light checks: builds it (or takes the .deb given as $1), then checks
# its contents, lintian -I --pedantic (no error, no warning), desktop-file-validate
# and appstreamcli validate.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(./scripts/package.sh | tail -1)}
fail() { echo "check-package: FAIL: $*" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb" | awk '{ print $6 $7 $8 }')
for path in ./usr/lib/tolvane/tolvane ./usr/lib/tolvane/tolvane-post ./usr/lib/tolvane/tolvane-sound ./usr/lib/tolvane/tolvane-stats \
            ./usr/lib/tolvane/break.wav ./usr/lib/tolvane/license.txt ./usr/lib/tolvane/Languages/LanguageCodes.csv \
            ./usr/lib/tolvane/Languages/German.lang.txt ./usr/lib/tolvane/icons/bell.svg ./usr/lib/tolvane/icons/bell-22.png \
            ./usr/bin/tolvane-\>../lib/tolvane/tolvane \
            ./usr/share/applications/example.quarnix.Tolvane.desktop \
            ./usr/share/icons/hicolor/scalable/apps/example.quarnix.Tolvane.svg \
            ./usr/share/metainfo/example.quarnix.Tolvane.metainfo.xml \
            ./usr/share/doc/tolvane/copyright ./usr/share/doc/tolvane/changelog.gz \
            ./usr/share/man/man1/tolvane.1.gz; do
    grep -qxF -- "$path" <<<"$listing" || fail "the package lacks ${path#.}"
done
# Every shipped language file, its name taken whole (names may hold blanks).
names=$(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//')
for file in resources/Languages/*; do
    grep -qxF -- "./usr/lib/tolvane/Languages/${file##*/}" <<<"$names" || fail "the package lacks ${file##*/}"
done
outside=$(grep -v '^\./usr/' <<<"$listing" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# What the program loads at run time is declared; what only some users need is
# suggested, not pulled.
control=$(dpkg-deb -f "$deb")
field() { sed -n "s/^$1: //p" <<<"$control"; }
has() { tr ',|' '\n\n' <<<"$(field "$1")" | sed -E 's/^ *//; s/[ (].*//' | grep -qxF -- "$2"; }
has Depends libqt6sql6-sqlite || fail "Depends lacks the SQLite driver of the statistics"
has Depends libqt6widgets6 || fail "Depends lacks the computed libraries"
has Depends libsndfile1 && has Depends libpulse0 || fail "Depends lacks the sound helper's libraries"
for wanted in pipewire-pulse pulseaudio ca-certificates qt6-translations-l10n; do
    has Recommends "$wanted" || fail "Recommends lacks $wanted"
done
for optional in qt6-wayland fonts-noto-cjk; do
    has Suggests "$optional" || fail "Suggests lacks $optional"
    ! has Depends "$optional" && ! has Recommends "$optional" || fail "$optional must only be suggested"
done
# Every picture ships as PNG: the SVG module would only add weight.
! has Depends libqt6svg6 && ! has Recommends libqt6svg6 || fail "the package pulls Qt's SVG module"

lintian -I --pedantic --fail-on error,warning "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/example.quarnix.Tolvane.desktop"
appstreamcli validate --no-net --pedantic "$unpacked/usr/share/metainfo/example.quarnix.Tolvane.metainfo.xml"
echo "check-package: $(basename "$deb") passed contents, lintian, desktop-file-validate, appstreamcli"
