#!/usr/bin/env bash
# test_as_nobody_test.sh: tests of test-as-nobody.sh on builds of its own,
# each of one test that passes: it passes when the test is of the label
# `users`, and fails, saying so, when it finds none of the label. The
# script and each build lie in a folder of their own under the temporary
# folder, which the account nobody may search and read whatever root's
# umask (they are made under umask 022), so that the script under test
# runs them; where the temporary folder itself is closed to nobody, the
# script opens it to nobody for search as it opens a clone's folders, and
# puts its ACL back. Root's only (it becomes nobody): for anyone else it
# exits 77, which CTest shows as skipped.
set -uo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "becoming nobody needs the superuser"
  exit 77
fi
# The builds are the test's own, made for nobody to read: a umask that
# keeps files their owner's (027, 077) would make the script under test
# refuse them, as it refuses such a clone.
umask 022
script=$(cd "$(dirname "$0")" && pwd)/test-as-nobody.sh

# run_on <label>: the script's output on a build whose one test has the
# label <label>; its exit status.
run_on() {
  local top status
  top=$(mktemp -d) || return 99
  chmod 755 "$top" && mkdir "$top/scripts" "$top/build" && cp "$script" "$top/scripts/" &&
    echo "# the sources" > "$top/CMakeLists.txt" &&
    printf 'add_test([=[passes]=] "/bin/true")\nset_tests_properties([=[passes]=] PROPERTIES LABELS "%s")\n' \
      "$1" > "$top/build/CTestTestfile.cmake" || { rm -rf "$top"; return 99; }
  bash "$top/scripts/test-as-nobody.sh" "$top/build" > "$top/output" 2>&1
  status=$?
  cat "$top/output"
  rm -rf "$top"
  return "$status"
}

failed=0
# expect <what> <label> <status: 0 or nonzero> <text the output holds>
expect() {
  local output status
  output=$(run_on "$2")
  status=$?
  if { [ "$3" = 0 ] && [ "$status" -ne 0 ]; } || { [ "$3" != 0 ] && [ "$status" -eq 0 ]; } ||
     ! grep -q "$4" <<< "$output"; then
    echo "FAILED: $1: exit status $status, the output:"
    echo "$output"
    failed=1
  else
    echo "ok: $1"
  fi
}

expect "the test of the label passes" users 0 "100% tests passed"
expect "no test of the label is a failure" other nonzero "No tests were found"
exit "$failed"
