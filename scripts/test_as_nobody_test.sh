#!/usr/bin/env bash
# test_as_nobody_test.sh: tests of test-as-nobody.sh on builds of its own,
# each of one test: the script passes when the test is of the label `users`
# and passes as nobody; fails, saying so, when it finds none of the label;
# runs nothing and says why when nobody may not read the build; hands
# nobody's run no descriptor of a folder; lets runs at once take turns
# where they open one folder to nobody; and, ended by a signal, stops
# nobody's run and puts the ACL back, and leaves no process behind while
# it waits for another run.
#
# The script and each build lie in a folder of their own, made readable by
# the account nobody whatever root's umask (under umask 022), inside a
# folder of the test's that is closed to nobody (0700, as a per-login
# temporary folder is), so that the script under test opens it to nobody
# for search with an ACL entry every time; the ACLs of that folder and of
# every folder above it must be as they were at the end. Root's
# only (it becomes nobody): for anyone else it exits 77, which CTest shows
# as skipped.
set -uo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "becoming nobody needs the superuser"
  exit 77
fi
umask 022
script=$(cd "$(dirname "$0")" && pwd)/test-as-nobody.sh
temp=$(cd "${TMPDIR:-/tmp}" && pwd -P)
closed=$(mktemp -d "$temp/test_as_nobody_test-XXXXXX") || exit 99  # 0700
trap 'rm -rf "$closed"' EXIT
# acls: the ACLs of $closed and of every folder above it, at rest: each
# folder closed to others is locked first, from / down, as the script
# under test locks the folders it opens, so that no run (the other
# test's, at once) has one open meanwhile.
acls() (
  folder=$closed
  folders=()
  while :; do
    folders=("$folder" "${folders[@]}")
    [ "$folder" = / ] && break
    folder=$(dirname "$folder")
  done
  for folder in "${folders[@]}"; do
    [[ $(stat -c %A "$folder") == *[xt] ]] && continue
    exec {lock}< "$folder" && flock "$lock" || exit 1
  done
  getfacl -p "${folders[@]}"
)
acls_before=$(acls) || exit 99

# new_build <label> <test command...>: a build under $closed whose one test,
# of the label <label>, runs the command; prints its folder.
new_build() {
  local label=$1 top word words=
  shift
  for word in "$@"; do words+=" [==[$word]==]"; done
  top=$(mktemp -d "$closed/build-XXXXXX") &&
    chmod 755 "$top" && mkdir "$top/scripts" "$top/build" && cp "$script" "$top/scripts/" &&
    echo "# the sources" > "$top/CMakeLists.txt" &&
    printf 'add_test([=[the test]=]%s)\nset_tests_properties([=[the test]=] PROPERTIES LABELS "%s")\n' \
      "$words" "$label" > "$top/build/CTestTestfile.cmake" && echo "$top"
}
# run_on <build folder>: the script's output on the build; its exit status.
run_on() {
  bash "$1/scripts/test-as-nobody.sh" "$1/build" 2>&1
}

failed=0
# check <what> <exit status: 0, nonzero or a number> <status> <text the
# output holds> <output>
check() {
  local what=$1 expected=$2 status=$3 text=$4 output=$5
  if case $expected in 0) [ "$status" -ne 0 ] ;; nonzero) [ "$status" -eq 0 ] ;; *) [ "$status" -ne "$expected" ] ;; esac ||
     ! grep -qF -- "$text" <<< "$output"; then
    echo "FAILED: $what: exit status $status, the output:"
    echo "$output"
    failed=1
  else
    echo "ok: $what"
  fi
}
# expect <what> <exit status> <text> <label> [<mode of the build's test list>]
expect() {
  local top output status
  top=$(new_build "$4" /bin/true) || { echo "FAILED: $1: no build"; failed=1; return; }
  [ $# -lt 5 ] || chmod "$5" "$top/build/CTestTestfile.cmake"
  output=$(run_on "$top")
  status=$?
  check "$1" "$2" "$status" "$3" "$output"
  rm -rf "$top"
}

expect "the test of the label passes" 0 "100% tests passed" users
expect "no test of the label is a failure" nonzero "No tests were found" other
expect "a build others may not read is not run, and the build's umask is named the cause" 0 \
  "CTestTestfile.cmake (mode 640: the build was made under a umask that keeps files from others)" users 640

# Nobody's test and its CTest hold no descriptor of a folder: the script
# holds the folders it locks open, and what nobody inherits of them lets
# it list a folder of root's that it may only search.
top=$(new_build users /bin/sh -c 'for process in $$ $PPID; do
    ls "/proc/$process/fd" > /dev/null || exit 1
    for fd in /proc/$process/fd/*; do
      [ -d "$fd" ] && echo "process $process holds $(readlink "$fd") open" && exit 1
    done
  done; exit 0')
output=$(bash "$top/scripts/test-as-nobody.sh" "$top/build" --output-on-failure 2>&1)
check "nobody's run holds no descriptor of a folder" 0 "$?" "100% tests passed" "$output"
rm -rf "$top"

# Three runs at once, each opening $closed to nobody: each waits for the
# one before to put its ACL back, and all pass.
tops=() pids=()
for run in 1 2 3; do
  tops+=("$(new_build users /bin/true)")
  run_on "${tops[-1]}" > "${tops[-1]}.output" &
  pids+=($!)
done
for run in 0 1 2; do
  wait "${pids[$run]}"
  check "run $((run + 1)) of three at once passes" 0 "$?" "100% tests passed" "$(cat "${tops[$run]}.output")"
  rm -rf "${tops[$run]}" "${tops[$run]}.output"
done

# Ended by TERM while nobody's test runs: nobody's run stops with it, and
# the ACL goes back (checked below). Meanwhile a second run, waiting for
# the first's lock and ended by TERM, ends with no process of its left
# (each of them found by a mark in its environment).
drop=$(mktemp -d "$closed/drop-XXXXXX") && chmod 777 "$drop"
top=$(new_build users /bin/sh -c 'echo $$ > "$0/started" && exec sleep 600' "$drop")
bash "$top/scripts/test-as-nobody.sh" "$top/build" > "$top.output" 2>&1 &
run=$!
for _ in $(seq 300); do
  [ -s "$drop/started" ] && break
  sleep 0.1
done
second=$(new_build users /bin/true)
mark=TERVANE_WAITING_RUN=$$-$RANDOM
env "$mark" bash "$second/scripts/test-as-nobody.sh" "$second/build" > "$second.output" 2>&1 &
waiting=$!
for _ in $(seq 300); do
  grep -q "^waiting for" "$second.output" && break
  sleep 0.1
done
kill -TERM "$waiting"
wait "$waiting"
check "ended by TERM while it waits, it ends too" 143 "$?" "waiting for another process to let go of its lock on" \
  "$(cat "$second.output")"
left=$(grep -lzx -- "$mark" /proc/[0-9]*/environ 2> /dev/null)
if [ -n "$left" ]; then
  echo "FAILED: the waiting run left processes behind: $left"
  failed=1
else
  echo "ok: the waiting run left no process behind"
fi
rm -rf "$second" "$second.output"
started=$(date +%s)
kill -TERM "$run"
wait "$run"
check "ended by TERM, it ends too" 143 "$?" "" "$(cat "$top.output")"
sleeper=$(cat "$drop/started" 2> /dev/null)
if [ -z "$sleeper" ]; then
  echo "FAILED: nobody's test never started"
  failed=1
elif [ $(($(date +%s) - started)) -gt 10 ] || kill -0 "$sleeper" 2> /dev/null; then
  echo "FAILED: nobody's test (process $sleeper) outlived the run, or the run did not end at once"
  failed=1
else
  echo "ok: nobody's test ended with the run"
fi
rm -rf "$top" "$top.output" "$drop"

acls_after=$(acls)
if [ "$acls_after" != "$acls_before" ]; then
  echo "FAILED: the ACLs are not as they were. Before:"
  echo "$acls_before"
  echo "After:"
  echo "$acls_after"
  failed=1
else
  echo "ok: the ACLs of the closed folder and of every folder above it are as they were"
fi
exit "$failed"
