# Sourced by scripts/windows.sh. Builds Qt and SQLite for Windows from Debian's own
# source packages, once, into a cache outside the checkout. The cache folder's name
# carries a hash of the versions, the configure options and the toolchain file, so a
# change to any of them builds a new toolchain instead of reusing a stale one.
# Sets WIN_QT (the Qt prefix) and WIN_SQLITE (the SQLite prefix).

WIN_QT_VERSION=6.4.2
WIN_SQLITE_VERSION=3.40.1

# What Tolvane uses: Core, Gui, Widgets, Network (schannel TLS), Sql (SQLite), Test.
# Debian's archive here serves no qt6-svg source, so there is no Qt Svg for Windows:
# the tray's pictures are drawn as PNG on the build machine. The host's moc, rcc and uic of the same version run
# the generators.
win_qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  # Not used by the program, and minutes to build on two cores: JPEG, TUIO touch, the
  # XML module, PDF, Markdown and the ODF writer. (Without Direct2D this version's
  # Windows platform plugin does not link.)
  -DFEATURE_jpeg=OFF -DFEATURE_tuiotouch=OFF -DFEATURE_xml=OFF -DFEATURE_pdf=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  -DINPUT_openssl=no -DFEATURE_schannel=ON
  # The dfsg source has no wintab.h.
  -DFEATURE_tabletevent=OFF
  # Turning OpenGL off breaks the Windows platform plugin of this version.
  -DINPUT_opengl=desktop
  -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON
  -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF
)

win_toolchain_key() {
  {
    echo "qt $WIN_QT_VERSION sqlite $WIN_SQLITE_VERSION"
    printf '%s\n' "${win_qt_options[@]}"
    cat "$WIN_TOOLCHAIN_FILE"
    declare -f win_build_sqlite win_build_qt
  } | sha256sum | cut -c1-12
}

# Fetches Debian's source packages with an apt configuration of our own, so the
# machine's sources stay as they are.
win_fetch_sources() {
  local dl=$1 mirror
  mkdir -p "$dl/apt/lists/partial" "$dl/apt/cache/archives/partial"
  mirror=$(apt_mirror main) || mirror=http://deb.debian.org/debian
  echo "deb-src $mirror bookworm main" > "$dl/apt/sources.list"
  local apt=(-o Dir::Etc::SourceList="$dl/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o Dir::State::Lists="$dl/apt/lists" -o Dir::Cache="$dl/apt/cache")
  if ! ls "$dl"/qt6-base_*.orig.tar.* "$dl"/sqlite3_*.orig.tar.* >/dev/null 2>&1; then
    apt-get "${apt[@]}" update -qq
    (cd "$dl" && apt-get "${apt[@]}" source --download-only qt6-base sqlite3)
  fi
}

win_build_sqlite() {
  local dl=$1 work=$2 out=$3
  mkdir -p "$work/sqlite" "$out/include" "$out/lib"
  tar -xf "$(ls "$dl"/sqlite3_*.orig.tar.* | head -1)" -C "$work/sqlite" --strip-components=1
  # The Debian source has no amalgamation: make one on the host (needs tclsh).
  (cd "$work/sqlite" && ./configure --disable-tcl >/dev/null && make -s sqlite3.c)
  # Qt's driver reads column metadata.
  x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o"
  x86_64-w64-mingw32-ar rcs "$out/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$out/include/"
}

win_build_qt() {
  local dl=$1 work=$2 qt=$3 sqlite=$4 jobs=$5
  if [ ! -e "$work/qtbase.unpacked" ]; then
    mkdir -p "$work/qtbase"
    tar -xf "$(ls "$dl"/qt6-base_*.orig.tar.* | head -1)" -C "$work/qtbase" --strip-components=1
    touch "$work/qtbase.unpacked"
  fi
  cmake -S "$work/qtbase" -B "$work/qtbase-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" -DCMAKE_INSTALL_PREFIX="$qt" \
    -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" \
    "${win_qt_options[@]}" > "$work/qtbase-configure.log"
  cmake --build "$work/qtbase-build" -j"$jobs"
  cmake --install "$work/qtbase-build" > /dev/null
}

# win_toolchain CACHE JOBS: makes sure the toolchain is in CACHE; sets WIN_QT, WIN_SQLITE.
win_toolchain() {
  local cache=$1 jobs=$2 key dir work start
  key=$(win_toolchain_key)
  dir="$cache/toolchain-$WIN_QT_VERSION-$key"
  WIN_QT="$dir/qt"
  WIN_SQLITE="$dir/sqlite"
  if [ -e "$dir/complete" ]; then
    echo "windows: reusing the toolchain in $dir"
    return
  fi
  start=$SECONDS
  echo "windows: building the toolchain into $dir"
  mkdir -p "$cache/downloads"
  win_fetch_sources "$cache/downloads"
  rm -rf "$dir"
  # A build that stopped half-way (a full disk, an interrupt) goes on where it stopped.
  work="$cache/work-$key"
  mkdir -p "$work"
  # Qt keeps the toolchain file's path: give it a copy that lives as long as the cache.
  mkdir -p "$dir"
  cp "$WIN_TOOLCHAIN_FILE" "$dir/mingw.cmake"
  local WIN_TOOLCHAIN_FILE="$dir/mingw.cmake"
  export TOLVANE_WINDOWS_PREFIXES="$WIN_SQLITE"
  win_build_sqlite "$cache/downloads" "$work" "$WIN_SQLITE"
  win_build_qt "$cache/downloads" "$work" "$WIN_QT" "$WIN_SQLITE" "$jobs"
  # The build folders and the unpacked source take several GB.
  rm -rf "$work"
  touch "$dir/complete"
  echo "windows: toolchain built in $((SECONDS - start)) s"
}
