#!/bin/sh
# Runs each libFuzzer program of build-fuzz/ for SECONDS (default 60), the three at once. Each
# grows its corpus in build-fuzz/corpus/NAME from the inputs kept in tests/fuzz/fixtures/NAME;
# an input that crashes, hangs (10 s) or takes over 1 GB lands in build-fuzz/crashes/ and the
# script fails: copy it into tests/fuzz/fixtures/NAME once it is mended.
set -u
cd "$(dirname "$0")/.."
seconds=${1:-60}
mkdir -p build-fuzz/crashes
status=0
pids=""
for name in particles script picture; do
    mkdir -p "build-fuzz/corpus/$name"
    ./build-fuzz/fuzz_$name -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$name-" "build-fuzz/corpus/$name" "tests/fuzz/fixtures/$name" \
        >"build-fuzz/$name.log" 2>&1 &
    pids="$pids $!"
done
set -- particles script picture
for pid in $pids; do
    name=$1
    shift
    if wait "$pid"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")
        echo "fuzz_$name: ${seconds} s, ${runs:-?} inputs, no fault"
    else
        echo "fuzz_$name: FAULT, see build-fuzz/$name.log and build-fuzz/crashes/"
        status=1
    fi
done
exit $status
