#!/bin/sh
# The level audit in full: first on the two faulty copies under tests/fixtures/audit/, which it
# must name (a dead end, a way over the top of the view), then on every shipped level, which
# must be clean.   scripts/level-audit.sh [JOBS [BUDGET]]   (BUDGET: seconds of play a run)
cd "$(dirname "$0")/.." || exit 2
jobs=${1:-4}
budget=${2:-600}
status=0
expect() { # FILE WORDS: the audit of FILE must name WORDS
    out=$(./build/pelko-solve --audit --jobs "$jobs" --budget "$budget" --level-file "tests/fixtures/audit/$1")
    printf '%s\n' "$out"
    if printf '%s\n' "$out" | grep -q "$2"; then
        echo "level-audit: $1: named ($2), as it must be"
    else
        echo "level-audit: $1: the audit did not name '$2'"
        status=1
    fi
}
expect dead-end.lvl "dead end"
expect over-the-roof.lvl "out of bounds"
./build/pelko-solve --audit --jobs "$jobs" --budget "$budget" || status=1
exit $status
