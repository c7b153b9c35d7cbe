#!/usr/bin/env bash
# Builds Tolvane for 64-bit Windows on Debian 12 and tests it under Wine:
#   1. installs the cross compiler, Wine, NSIS and what the toolchain build needs;
#   2. builds Qt and SQLite for Windows from Debian's source packages, once, into
#      ${TOLVANE_WINDOWS_CACHE:-/var/cache/tolvane-windows} (a second run reuses it);
#   3. builds Tolvane and its helpers into build-windows/;
#   4. runs the unit, widget and Windows backend tests under Wine (on Xvfb), then the
#      whole program once;
#   5. writes the installer build-windows/tolvane-setup-<version>.exe and installs
#      and uninstalls it silently in a fresh Wine prefix.
# TOLVANE_WINDOWS_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt_mirror.sh
source scripts/lib/windows_toolchain.sh

CACHE=${TOLVANE_WINDOWS_CACHE:-/var/cache/tolvane-windows}
JOBS=${TOLVANE_WINDOWS_JOBS:-$(nproc)}
BUILD=build-windows
WIN_TOOLCHAIN_FILE=$PWD/cmake/MinGWToolchain.cmake
script_start=$SECONDS

packages=(
  cmake ninja-build make xz-utils ca-certificates
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine32:i386 nsis tcl
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  xvfb xauth fonts-dejavu-core xdotool
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# NSIS writes a 32-bit setup program: Wine runs it with its 32-bit half.
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "windows: installing ${missing[*]}"
  lock_wait=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${lock_wait[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

mkdir -p "$CACHE"
win_toolchain "$CACHE" "$JOBS"
[ "${TOLVANE_WINDOWS_STOP_AFTER:-}" = toolchain ] && exit 0

export WINEDEBUG=-all
mingw_dlls=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll
            /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll
            /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll)

# The tray's PNGs are drawn on this machine: the Windows Qt has no SVG module.
step_start=$SECONDS
cmake -S cmake/host-tools -B "$BUILD/host-tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD/host-tools" -j"$JOBS" >/dev/null

export TOLVANE_WINDOWS_PREFIXES="$WIN_QT:$WIN_SQLITE"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" \
  -DCMAKE_BUILD_TYPE=Release -DTOLVANE_WERROR=ON -DTOLVANE_BENCH=OFF -DTOLVANE_INSTALLED_COPY=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTOLVANE_HOST_PNG_RENDERER="$PWD/$BUILD/host-tools/tolvane_render_png_icons" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/lib/wine-run.sh" \
  ${CCACHE_DIR:+-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache} >/dev/null
cmake --build "$BUILD" -j"$JOBS"
echo "windows: Tolvane built in $((SECONDS - step_start)) s"
[ "${TOLVANE_WINDOWS_STOP_AFTER:-}" = build ] && exit 0

# What an installed copy holds: the programs, the files beside them, Qt and the
# compiler's runtime.
stage="$BUILD/stage"
rm -rf "$stage"
mkdir -p "$stage/platforms" "$stage/sqldrivers" "$stage/styles" "$stage/tls"
# By name: the folder also holds the setup of an earlier run.
cp "$BUILD"/tolvane.exe "$BUILD"/tolvane-{post,sound,stats}.exe "$stage/"
cp -r resources/. "$stage/"
cp -r "$BUILD/icons" "$stage/"
cp "$WIN_QT"/bin/Qt6{Core,Gui,Widgets,Network,Sql}.dll "${mingw_dlls[@]}" "$stage/"
cp "$WIN_QT/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$WIN_QT/plugins/sqldrivers/qsqlite.dll" "$stage/sqldrivers/"
cp "$WIN_QT"/plugins/styles/*.dll "$stage/styles/" 2>/dev/null || true
cp "$WIN_QT"/plugins/tls/*schannel*.dll "$stage/tls/"

# Wine wants a display: one Xvfb for every Windows program below.
pids=()
cleanup() {
  for prefix in "$PWD/$BUILD/wine-tests" "$PWD/$BUILD/wine-install"; do
    [ -d "$prefix" ] && WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
  done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
display_number=90
while [ -e "/tmp/.X$display_number-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display_number"
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display_number" ] && break; sleep 0.1; done

step_start=$SECONDS
export WINEPREFIX="$PWD/$BUILD/wine-tests"
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
export WINEPATH="$WIN_QT/bin;/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH="Z:$WIN_QT/plugins"
# The offscreen platform on Windows reads the fonts of one folder and falls back to
# any of them for a family it lacks: this one holds only the sans family that the
# Linux tests get for every family asked for.
rm -rf "$BUILD/test-fonts"
mkdir -p "$BUILD/test-fonts"
for f in DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique; do
  ln -s "/usr/share/fonts/truetype/dejavu/$f.ttf" "$BUILD/test-fonts/"
done
export QT_QPA_FONTDIR="Z:$PWD/$BUILD/test-fonts"
# Tests that wrap a Linux program around theirs (scaling, link checks) stay on Linux.
# A failure here is reported at the end; the installer is still built and tried.
tests_ok=true
# Wine's TLS layer can stall when the machine is busy (the poster's test once spun on
# "GnuTLS error: The requested data were not available" until its time ran out, and
# passed in 11 s when run again): a test that fails runs once more; its first failure
# stays in the log above.
(cd "$BUILD" && ctest --output-on-failure -j"${TOLVANE_WINDOWS_TEST_JOBS:-4}" --timeout 300 --repeat until-pass:2 \
   -L 'unit|widget|windows' \
   -E 'qtscaled|_scaled|_2x|maps_no_media|logic_links|tst_scripts_') || tests_ok=false
echo "windows: tests under Wine took $((SECONDS - step_start)) s"
unset QT_PLUGIN_PATH QT_QPA_FONTDIR WINEPATH

# The installer, installed and removed silently in a fresh prefix; the installed
# program started once on the way.
step_start=$SECONDS
version=$(sed -n 's/^project(Tolvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
makensis -V2 -DVERSION="$version" -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$BUILD/tolvane-setup-$version.exe" \
  dist/windows/tolvane.nsi
/usr/lib/wine/wineserver -k 2>/dev/null || true
export WINEPREFIX="$PWD/$BUILD/wine-install"
rm -rf "$WINEPREFIX"
/usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
tests/windows/installer_test.sh "$PWD/$BUILD/tolvane-setup-$version.exe"
echo "windows: installer test took $((SECONDS - step_start)) s"
echo "windows: all done in $((SECONDS - script_start)) s; installer $BUILD/tolvane-setup-$version.exe"
$tests_ok || { echo "windows: some tests under Wine failed (see above)" >&2; exit 1; }
