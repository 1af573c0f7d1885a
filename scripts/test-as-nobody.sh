#!/usr/bin/env bash
# test-as-nobody.sh <build-dir> [ctest options...]: from root, runs a build's
# tests of the label `users` (those whose run depends on who runs them: the
# superuser or another user) once more as `nobody` (group `nogroup`), the
# unprivileged account every Debian system has.
#
# CTest runs as nobody (setpriv, util-linux) from a folder of nobody's own
# under /tmp that names the build's tests, with HOME, TMPDIR and
# XDG_RUNTIME_DIR in that folder and the pictures under it
# (TERVANE_PICTURE_ROOT), so nobody reads the build and the sources where
# they are and writes only there. Where a folder above them is closed to
# nobody (a clone under /root, a per-login temporary folder of 0700), an
# ACL entry (setfacl, package acl) lets nobody search it, search only, and
# the folder's ACL is put back as it was at the end, also when the script
# is ended by a signal it can catch (nobody's run is stopped first). Two
# runs at once never open one folder: each holds a lock on every such
# folder (flock on the folder itself, taken in one order by every run) from
# before it looks at it until its ACL is back, and a run that finds one
# held waits for it and says so; a run ended while it waits leaves no
# waiter behind. Nobody's processes inherit none of the folders the script
# holds open, and start in / rather than in root's working folder: they
# get nothing of root's beyond the search the ACL gives. When nobody still
# cannot read them, it says why and runs nothing. CTest's log of the run
# (with each skip's reason) is kept as
# <build-dir>/Testing/Temporary/LastTest-nobody.log.
# Exits with CTest's status, a failure when it finds no test of the label
# (a build without them, a label renamed).
set -uo pipefail
if [ $# -lt 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "usage, as root: $0 <build-dir> [ctest options...]" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) || exit 2
shift

nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
locks=()  # the descriptors of the folders the script holds locked
# as_nobody <command...>: runs the command as nobody, from /, with none of
# the folders the script holds open.
as_nobody() (
  drop_locks
  exec "${nobody[@]}" "$@"
)
drop_locks() {
  local fd
  for fd in "${locks[@]}"; do exec {fd}<&-; done
  cd /
}

private=$(mktemp -d /tmp/tervane-nobody-XXXXXX)
acls=$(mktemp)  # root's own: nobody must not write what is put back
nobody_run=     # nobody's CTest, a process group of its own, while it runs
waiter=         # the wait for another process's lock on a folder, while it waits
finish() {
  trap '' HUP INT QUIT PIPE ALRM TERM USR1 USR2  # the end runs to its end
  [ -n "$waiter" ] && kill "$waiter" 2> /dev/null && wait "$waiter" 2> /dev/null
  stop_nobody_run
  [ -s "$acls" ] && setfacl --restore="$acls"
  # The log is read as nobody, whose folder it lies in: a link put in its
  # place copies nothing nobody may not read.
  local log=$private/ctest/Testing/Temporary/LastTest.log kept=$build/Testing/Temporary/LastTest-nobody.log
  if as_nobody test -f "$log"; then
    mkdir -p "$build/Testing/Temporary" && as_nobody cat -- "$log" > "$kept"
  fi
  rm -rf "$private" "$acls"
}
trap finish EXIT
for signal in HUP INT QUIT PIPE ALRM TERM USR1 USR2; do
  # shellcheck disable=SC2064  # the number is the signal's, now
  trap "exit $((128 + $(kill -l "$signal")))" "$signal"
done

# stop_nobody_run: ends nobody's run, when it runs, and every process of
# its group: TERM, then KILL for what is left after 5 s.
stop_nobody_run() {
  [ -n "$nobody_run" ] || return 0
  kill -TERM -- "-$nobody_run" 2> /dev/null
  local tenths=0
  while kill -0 -- "-$nobody_run" 2> /dev/null && [ "$tenths" -lt 50 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  kill -KILL -- "-$nobody_run" 2> /dev/null
  wait "$nobody_run" 2> /dev/null
  nobody_run=
}

# The folders nobody passes on its way to the build and the sources: from
# / down to each folder of the two paths, by the names the system resolves
# (so a folder a link leads to counts, under its one name). Each once and
# in one order for every run, so that two runs take their locks in the
# same order and never each wait for the other.
folders=()
for path in "$top" "$build"; do
  while :; do
    folder=$(cd "$path" && pwd -P) || exit 2
    while :; do
      folders+=("$folder")
      [ "$folder" = / ] && break
      folder=$(dirname "$folder")
    done
    [ "$path" = / ] && break
    path=$(dirname "$path")
  done
done
mapfile -d '' -t folders < <(printf '%s\0' "${folders[@]}" | LC_ALL=C sort -z -u)

nobody_uid=$(id -u nobody)
# closed_to_others <folder>: whether the folder's mode lets others not
# search it, which no run changes (an entry for nobody changes the mask,
# not the others' bits).
closed_to_others() {
  local mode
  mode=$(stat -c %A "$1") && [[ $mode != *[xt] ]]
}
# has_nobody_entry <folder>: whether the folder's ACL has an entry for
# nobody. (Read whole: a reader that stops at the match would end getfacl
# with SIGPIPE, which pipefail counts as no match.)
has_nobody_entry() {
  local acl
  acl=$(getfacl -cn --absolute-names "$1" 2> /dev/null) && [[ $'\n'$acl == *$'\n'"user:$nobody_uid:"* ]]
}
# grant_search <folder>: lets nobody search <folder> when it may not,
# keeping its ACL in $acls first. A folder closed to others by its mode,
# or closed to nobody, or open to it through an entry of nobody's (another
# run's, maybe), is locked first and stays locked to the end: another run
# opening it waits until its ACL is back. (The mode decides first, as no
# run changes it; the other two may change between two looks.) False, with
# $why, when nobody may not be let in.
grant_search() {
  local folder=$1 lock
  if ! closed_to_others "$folder" && as_nobody test -x "$folder" && ! has_nobody_entry "$folder"; then
    return 0
  fi
  exec {lock}< "$folder" || { why="it may not be opened"; return 1; }
  locks+=("$lock")
  if ! flock -n "$lock"; then
    # (Another run as nobody holds it until the folder's ACL is back; so
    # may anyone else who may open the folder.)
    echo "waiting for another process to let go of its lock on $folder"
    # In the background, so that a signal ends the wait at once: the end
    # stops the waiter, which also ends should the script end otherwise.
    setpriv --pdeathsig TERM flock "$lock" &
    waiter=$!
    wait "$waiter"
    waiter=
  fi
  as_nobody test -x "$folder" && return 0
  command -v setfacl > /dev/null || { why="setfacl is missing (package acl, scripts/deps.sh)"; return 1; }
  getfacl --absolute-names "$folder" >> "$acls" && setfacl -m u:nobody:--x "$folder" ||
    { why="its ACL could not be changed"; return 1; }
}

why=
for folder in "${folders[@]}"; do
  if ! grant_search "$folder"; then
    echo "not run as nobody: nobody may not search $folder: $why"
    exit 0
  fi
done
# Each says why it may not be read: a file others may not read by its mode
# was made under a umask that keeps files from others.
for file in "$build/CTestTestfile.cmake" "$top/CMakeLists.txt"; do
  as_nobody test -r "$file" && continue
  mode=$(stat -c %a "$file" 2> /dev/null)
  if [ -n "$mode" ] && [ $((8#$mode & 4)) -eq 0 ]; then
    made="the build was"
    [ "$file" = "$top/CMakeLists.txt" ] && made="the clone was"
    echo "not run as nobody: nobody may not read $file (mode $mode: $made made under a umask that keeps files from others)"
  else
    echo "not run as nobody: nobody may not read $file${mode:+ (mode $mode)}"
  fi
  exit 0
done

mkdir "$private"/{home,tmp,runtime,ctest}
echo "subdirs([==[$build]==])" > "$private/ctest/CTestTestfile.cmake"
# The gtest cases are listed afresh (PRE_TEST discovery writes into the
# build) by root, before nobody reads the lists.
ctest --test-dir "$private/ctest" -N -L '^users$' > /dev/null 2>&1
chown -R nobody:nogroup "$private"
chmod -R go-rwx "$private"
# In the background, so that a signal ends the wait at once, and in a
# process group of its own, which the end stops whole.
(
  drop_locks
  exec setsid -w "${nobody[@]}" --reset-env env HOME="$private/home" TMPDIR="$private/tmp" \
    XDG_RUNTIME_DIR="$private/runtime" QT_QPA_PLATFORM=offscreen TERVANE_PICTURE_ROOT="$private/pictures" \
    ctest --test-dir "$private/ctest" -L '^users$' --no-tests=error "$@"
) &
nobody_run=$!
wait "$nobody_run"
status=$?
nobody_run=
exit "$status"
