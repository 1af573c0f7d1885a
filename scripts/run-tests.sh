#!/usr/bin/env bash
# Builds the suite twice (normal, and AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds. Exits non-zero on any failure.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)

echo "== normal build"
bash "$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$top/build" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build"
bash "$top/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DTERVANE_SANITIZE=ON
(cd "$top/build-asan" && ctest --output-on-failure -j "$jobs")
