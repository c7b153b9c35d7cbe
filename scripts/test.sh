#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tolvane twice (plain, and with Address- and
# UndefinedBehaviorSanitizer) and runs every test: all groups on the plain build,
# the package checks, the unit and widget tests again on the sanitizer build.
# The program alone is built once more with clang, whose warnings differ from GCC's.
# Then the fuzz targets run a few seconds each on their seeds (clang too). Last, the
# Windows stage: the program, its helpers and tests built with MinGW against a Qt
# built once from Debian's source (cached outside the checkout), the tests run under
# Wine, and the installer installed and removed in a fresh Wine prefix.
# Every warning fails these builds; package builds leave TOLVANE_WERROR off.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says when it starts, so a slow run shows where its time went.
stage() { echo "== test.sh: $1 (at $SECONDS s)"; }
trap 'echo "== test.sh: ended with $? after $SECONDS s"' EXIT
stage "setup"
./scripts/setup.sh
export TOLVANE_WERROR=ON

stage "build"
./scripts/build.sh build -DTOLVANE_WERROR=ON
stage "tests"
(cd build && ctest --output-on-failure -j2 --timeout 600)

# The Debian package (the program alone, no tests): contents, lintian and the
# desktop-entry and AppStream validators.
stage "package"
./scripts/check-package.sh

stage "sanitizer build"
# No benchmarks: nothing runs them under the sanitizers.
./scripts/build.sh build-asan -DTOLVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTOLVANE_WERROR=ON -DTOLVANE_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage "sanitizer tests"
(cd build-asan && ctest --output-on-failure -j2 -L 'unit|widget')

# The program and what it loads beside itself, without tests or benchmarks.
stage "clang build"
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVANE_WERROR=ON -DBUILD_TESTING=OFF -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build-clang -j"$(nproc)" --target tolvane

stage "fuzz"
./scripts/fuzz.sh 5

stage "windows"
./scripts/windows.sh
