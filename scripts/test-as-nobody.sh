#!/usr/bin/env bash
# test-as-nobody.sh <build-dir> [ctest options...]: from root, runs a build's
# tests of the label `users` (those whose run depends on who runs them: the
# superuser or another user) once more as `nobody` (group `nogroup`), the
# unprivileged account every Debian system has.
#
# CTest runs as nobody (setpriv, util-linux) from a folder of nobody's own
# that names the build's tests, with HOME, TMPDIR and XDG_RUNTIME_DIR in
# that folder and the pictures under it (TERVANE_PICTURE_ROOT), so nobody
# reads the build and the sources where they are and writes only there.
# Where a folder above them is closed to nobody (a clone under /root), an
# ACL entry (setfacl, package acl) lets nobody search it, search only, and
# the folder's ACL is put back as it was at the end. When nobody still
# cannot read them, it says why and runs nothing. CTest's log of the run
# (with each skip's reason) is kept as <build-dir>/Testing/Temporary/
# LastTest-nobody.log. Exits with CTest's status, a failure when it finds
# no test of the label (a build without them, a label renamed).
set -uo pipefail
if [ $# -lt 1 ] || [ "$(id -u)" -ne 0 ]; then
  echo "usage, as root: $0 <build-dir> [ctest options...]" >&2
  exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd) || exit 2
shift

as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

private=$(mktemp -d /tmp/tervane-nobody-XXXXXX)
acls=$(mktemp)  # root's own: nobody must not write what is put back
finish() {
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

# grant_search <folder>: lets nobody search <folder> and every folder above
# it that it may not, keeping each one's ACL in $acls first.
grant_search() {
  local folder=$1 folders=()
  while :; do
    folders=("$folder" "${folders[@]}")
    [ "$folder" = / ] && break
    folder=$(dirname "$folder")
  done
  for folder in "${folders[@]}"; do
    as_nobody test -x "$folder" && continue
    command -v setfacl > /dev/null || { echo "setfacl is missing (package acl, scripts/deps.sh)"; return 1; }
    getfacl --absolute-names "$folder" >> "$acls" && setfacl -m u:nobody:--x "$folder" || return 1
  done
}

for folder in "$top" "$build"; do
  if ! why=$(grant_search "$folder" 2>&1); then
    echo "not run as nobody: nobody may not search $folder: $why"
    exit 0
  fi
done
for file in "$build/CTestTestfile.cmake" "$top/CMakeLists.txt"; do
  if ! as_nobody test -r "$file"; then
    echo "not run as nobody: nobody may not read $file (a clone made under a umask that keeps it its owner's)"
    exit 0
  fi
done

mkdir "$private"/{home,tmp,runtime,ctest}
echo "subdirs([==[$build]==])" > "$private/ctest/CTestTestfile.cmake"
# The gtest cases are listed afresh (PRE_TEST discovery writes into the
# build) by root, before nobody reads the lists.
ctest --test-dir "$private/ctest" -N -L '^users$' > /dev/null 2>&1
chown -R nobody:nogroup "$private"
chmod -R go-rwx "$private"
as_nobody --reset-env env HOME="$private/home" TMPDIR="$private/tmp" XDG_RUNTIME_DIR="$private/runtime" \
  QT_QPA_PLATFORM=offscreen TERVANE_PICTURE_ROOT="$private/pictures" \
  ctest --test-dir "$private/ctest" -L '^users$' --no-tests=error "$@"
