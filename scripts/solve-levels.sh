#!/bin/sh
# Solves every shipped level with build/pelko-solve and keeps each completing recording in
# tests/replays/ as a regression test; prints how long each search took.
#   scripts/solve-levels.sh [BUDGET_SECONDS] [LEVEL_ID...]
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build build -j"$(nproc)" --target pelko-solve >/dev/null || exit 2
budget=${1:-600}
[ $# -gt 0 ] && shift
ids=$*
if [ -z "$ids" ]; then
    ids=$(ls assets/levels/*.lvl | sed 's#.*/0*\([0-9][0-9]*\)\.lvl#\1#; s#^$#0#')
fi
status=0
for id in $ids; do
    out=$(printf 'tests/replays/level-%02d.rec' "$id")
    if ./build/pelko-solve --level "$id" --budget "$budget" --out "$out.new"; then
        mv "$out.new" "$out"
    else
        rm -f "$out.new"
        echo "level $id: not completed; $out left as it was"
        status=1
    fi
done
exit $status
