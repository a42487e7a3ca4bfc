#!/bin/sh
# Runs every libFuzzer fuzzer of a fuzz build for a set time, side by side, each on a working
# corpus that starts from its seeds; an input that breaks one is kept under crashes/ in the
# build folder. Exits non-zero when any fuzzer found a fault.
#   scripts/fuzz.sh BUILD_DIR SECONDS [JOBS]
build=${1:?build folder}
seconds=${2:?seconds per fuzzer}
jobs=${3:-$(nproc)}
status=0
mkdir -p "$build/crashes"
for fuzzer in "$build"/*_fuzz; do
    name=$(basename "$fuzzer")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    xargs -r cp -t "$corpus" < "$build/$name.seeds"
    echo "$fuzzer -max_total_time=$seconds -timeout=20 -rss_limit_mb=2560 -print_final_stats=1" \
        "-artifact_prefix=$build/crashes/$name- $corpus > $build/$name.log 2>&1" \
        "&& echo '$name: clean' || echo '$name: FAULT, see $build/$name.log'"
done | xargs -P "$jobs" -I{} sh -c {} | tee "$build/fuzz-summary.txt"
grep -q FAULT "$build/fuzz-summary.txt" && status=1
for log in "$build"/*_fuzz.log; do
    printf '%s: ' "$(basename "$log" .log)"
    grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$log" | tail -1
done
exit $status
