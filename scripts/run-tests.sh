#!/usr/bin/env bash
# Builds the suite twice (normal, and AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds. Run by root, it runs the normal build's
# tests of the label `users` once more as `nobody` (scripts/test-as-nobody.sh).
# Both builds run even when the first fails; their CTest summaries close the
# output. Exits non-zero on any failure.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh" || exit 1

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:suppressions=$top/.ci/asan.supp
export LSAN_OPTIONS=suppressions=$top/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A runtime folder of its own when the session has none, removed at the end.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# run_build <title> <build-dir> [cmake options...]: builds and tests one build,
# keeping CTest's output in <build-dir>/ctest.log.
run_build() {
  local title=$1 dir=$2
  shift 2
  echo "== $title"
  rm -f "$top/$dir/ctest.log"
  bash "$top/scripts/build.sh" "$dir" "$@" || return 1
  (cd "$top/$dir" && ctest --output-on-failure -j "$jobs" 2>&1 | tee ctest.log; exit "${PIPESTATUS[0]}")
}

# run_as_nobody <build-dir>: the build's tests of the label `users` once
# more as nobody, when root runs this and the build's own tests ran, keeping
# CTest's output in <build-dir>/ctest-nobody.log.
run_as_nobody() {
  local dir=$1
  rm -f "$top/$dir/ctest-nobody.log"
  [ "$(id -u)" -eq 0 ] && [ -f "$top/$dir/ctest.log" ] || return 0
  echo "== normal build, the tests of the label users as nobody"
  bash "$top/scripts/test-as-nobody.sh" "$top/$dir" --output-on-failure -j "$jobs" 2>&1 |
    tee "$top/$dir/ctest-nobody.log"
  return "${PIPESTATUS[0]}"
}

# summary <title> <log>: the closing lines of a CTest run, from its log.
summary() {
  local title=$1 log=$top/$2
  echo "== $title: CTest summary"
  if [ -f "$log" ]; then
    awk '/tests passed|No tests were found|^not run as nobody/ { on = 1 } on' "$log"
  else
    echo "(the build failed: no tests ran)"
  fi
}

# The sanitizer build is compiled with clang, which its fuzz targets need: a
# folder configured earlier with another compiler is started afresh.
if [ -f "$top/build-asan/CMakeCache.txt" ] &&
   ! grep -q '^CMAKE_CXX_COMPILER:.*clang' "$top/build-asan/CMakeCache.txt"; then
  rm -rf "$top/build-asan"
fi

# Neither build carries full debug information: it nearly doubles the time
# to compile and link, and CI may have two cores. The normal build is
# optimised as RelWithDebInfo is (-O2); the sanitizer build keeps the line
# tables its stack traces name files and lines from.
status=0
run_build "normal build" build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" || status=1
run_as_nobody build || status=1
run_build "sanitizer build" build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
  -DTERVANE_SANITIZE=ON || status=1

echo
summary "normal build" build/ctest.log
[ -f "$top/build/ctest-nobody.log" ] && summary "normal build, label users, as nobody" build/ctest-nobody.log
summary "sanitizer build" build-asan/ctest.log
exit "$status"
