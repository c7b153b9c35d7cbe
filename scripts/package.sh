#!/usr/bin/env bash
# Builds the Debian package tolvane_<version>_amd64.deb into build-deb/ (or $1):
# only the program, with Debian's hardening flags, as an installed copy that keeps
# settings and log in the user's folder. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
./scripts/setup.sh >&2

# Debian's own compiler and linker flags, hardening included; CMake reads
# CXXFLAGS and LDFLAGS only, so the preprocessor flags go into CXXFLAGS.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
      -DBUILD_TESTING=OFF -DTOLVANE_BENCH=OFF -DTOLVANE_INSTALLED_COPY=ON \
      -DCMAKE_STRIP="$PWD/dist/linux/strip.sh" >/dev/null
cmake --build "$dir" -j"$(nproc)"
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$PWD/$dir"/tolvane_*_amd64.deb
