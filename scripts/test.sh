#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Tolvane twice (plain, and with Address- and
# UndefinedBehaviorSanitizer) and runs every test: all groups on the plain build,
# the package checks, the unit and widget tests again on the sanitizer build.
# Last, the fuzz targets run a few seconds each on their seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

./scripts/build.sh build
(cd build && ctest --output-on-failure -j2 --timeout 600)

# The Debian package (the program alone, no tests): contents, lintian and the
# desktop-entry and AppStream validators.
./scripts/check-package.sh

./scripts/build.sh build-asan -DTOLVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j2 -L 'unit|widget')

./scripts/fuzz.sh 5
