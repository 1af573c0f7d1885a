#!/usr/bin/env bash
# Builds the suite and runs the estimator on the bundled example case.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
bash "$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=RelWithDebInfo

case_dir="$top/examples/ns_cod"
if [ ! -x "$top/build/bin/tervane" ] || [ ! -f "$case_dir/ns_cod.dat" ]; then
  echo "The example case is not yet available: the estimator has not landed."
  exit 0
fi
