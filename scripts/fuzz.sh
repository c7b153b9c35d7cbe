#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ (only them and the libraries they
# test) and runs each for a few seconds on its seeds: the shipped files and the
# inputs that once broke the program. New inputs found on the way go to a temporary
# folder; a crash leaves its input in the current folder as crash-<hash>.
# Usage: scripts/fuzz.sh [seconds per target, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}

echo "fuzz: building the fuzz targets with clang in build-fuzz/ ..."
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTOLVANE_FUZZ=ON -DTOLVANE_WERROR="${TOLVANE_WERROR:-OFF}" -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --target tolvane_fuzzers

inputs=tests/data/inputs
declare -A seeds=(
  [fuzz_ini_file]="$inputs fuzz/seeds/fuzz_ini_file"
  [fuzz_text_decode]="$inputs resources/Languages fuzz/seeds/fuzz_text_decode"
  [fuzz_language_files]="resources/Languages"
  [fuzz_plural_rule]="fuzz/seeds/fuzz_plural_rule"
  [fuzz_version_section]="fuzz/seeds/fuzz_version_section"
  [fuzz_status_layout]="fuzz/seeds/fuzz_status_layout $inputs"
  [fuzz_helper_messages]="fuzz/seeds/fuzz_helper_messages"
)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
corpus=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-fuzz.XXXXXX")
trap 'rm -rf "$corpus"' EXIT
for target in fuzz_ini_file fuzz_text_decode fuzz_language_files fuzz_plural_rule fuzz_version_section fuzz_status_layout \
    fuzz_helper_messages; do
  mkdir -p "$corpus/$target"
  # shellcheck disable=SC2086 # the seed folders are a list
  if ! "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      "$corpus/$target" ${seeds[$target]} >"$corpus/$target.log" 2>&1; then
    tail -n 60 "$corpus/$target.log" >&2
    echo "fuzz: $target failed" >&2
    exit 1
  fi
  echo "fuzz: $target ran clean: $(grep -o 'Done [0-9]* runs in [0-9]* second' "$corpus/$target.log" | tail -n1 || true)s"
done
