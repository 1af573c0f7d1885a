#!/usr/bin/env bash
# fuzz_for.sh <seconds> <stop-file> <target> [libFuzzer options and folders...]:
# runs a libFuzzer target for <seconds> after it has run its corpus (the
# seeds, the regressions and what earlier runs kept), however long that
# took. libFuzzer's own -max_total_time counts from the process's start, so
# a slow corpus, or a busy machine, would leave it no time for new inputs.
#
# The clock starts on the line that says the corpus is done ("INITED");
# when it runs out, the stop file is written, which libFuzzer (-stop_file)
# takes as the sign to end after the input at hand, with its final
# statistics. What the target says is passed on; the exit status is the
# target's.
set -uo pipefail
seconds=$1 stop=$2
shift 2
rm -f "$stop"
"$@" -stop_file="$stop" 2>&1 | {
  deadline=
  while :; do
    # A line at a time, or whatever came within a tenth of a second
    # (libFuzzer is quiet while it finds nothing new), so that the clock is
    # looked at.
    if IFS= read -r -t 0.1 line; then
      printf '%s\n' "$line"
    elif [ $? -gt 128 ]; then
      printf '%s' "$line"
    else
      printf '%s' "$line"
      break
    fi
    now=${EPOCHREALTIME/[.,]/}  # microseconds
    if [ -z "$deadline" ] && [[ $line == *INITED* ]]; then
      deadline=$((now + seconds * 1000000))
    fi
    # libFuzzer stops on a stop file that holds something.
    if [ -n "$deadline" ] && [ "$now" -ge "$deadline" ] && [ ! -s "$stop" ]; then
      echo stop > "$stop"
    fi
  done
}
status=${PIPESTATUS[0]}
rm -f "$stop"
exit "$status"
