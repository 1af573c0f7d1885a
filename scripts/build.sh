#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...] [--target <target>...]: configures
# (once) and builds every target, or only the targets named after --target.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
options=()
targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    shift
    targets=("$@")
    break
  fi
  options+=("$1")
  shift
done
cmake -S "$top" -B "$top/$dir" -G Ninja "${options[@]}" > /dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$top/$dir" --target "${targets[@]}"
else
  cmake --build "$top/$dir"
fi
