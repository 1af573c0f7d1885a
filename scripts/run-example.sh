#!/usr/bin/env bash
# Builds the programs (not the tests, fuzz targets, benchmarks and picture
# programs, which scripts/run-tests.sh builds) and runs the estimator on the
# bundled example case (North Sea cod) in a temporary folder, with standard
# input at end of file, then says where the outputs are.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/deps.sh"
# Configured as the test script configures its normal build, so that the two share it.
bash "$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" --target programs

case_dir="$top/examples/ns_cod"
work=$(mktemp -d "${TMPDIR:-/tmp}/tervane-ns_cod-XXXXXX")
cp "$case_dir/ns_cod.dat" "$case_dir/ns_cod.pin" "$case_dir/ns_cod.ctl" "$work/"

status=0
(cd "$work" && "$top/build/bin/tervane" -ind ns_cod.dat -ainp ns_cod.pin < /dev/null) || status=$?

echo
echo "Estimator outputs of the North Sea cod case are in $work:"
ls -1 "$work"
exit "$status"
