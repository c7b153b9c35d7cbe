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
grep -q '^Depends:.*libqt6svg6' <(dpkg-deb -f "$deb") || fail "Depends lacks the SVG icon engine"
grep -q '^Depends:.*libqt6sql6-sqlite' <(dpkg-deb -f "$deb") || fail "Depends lacks the SQLite driver of the statistics"
grep -q '^Depends:.*libqt6widgets6' <(dpkg-deb -f "$deb") || fail "Depends lacks the computed libraries"
grep -q '^Suggests:.*fonts-noto-cjk' <(dpkg-deb -f "$deb") || fail "Suggests lacks the CJK font"
! grep -q '^Depends:.*fonts-noto-cjk' <(dpkg-deb -f "$deb") || fail "the CJK font must only be suggested"

lintian -I --pedantic --fail-on error,warning "$deb"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/example.quarnix.Tolvane.desktop"
appstreamcli validate --no-net --pedantic "$unpacked/usr/share/metainfo/example.quarnix.Tolvane.metainfo.xml"
echo "check-package: $(basename "$deb") passed contents, lintian, desktop-file-validate, appstreamcli"
