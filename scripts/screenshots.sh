#!/usr/bin/env bash
# Makes the screenshots in docs/screenshots/ (shown by the README and the metainfo) with the
# game itself, at twice the view's size: the title screen, and moments of the recorded runs
# through 1-1, 4-3 and 4-4. Usage: scripts/screenshots.sh [GAME] (default build/pelko).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/pelko}
out=docs/screenshots
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
mkdir -p "$out"

shot() { # NAME ARGS...
    local name=$1
    shift
    "$game" --scale 2 --headless --save-dir "$save" "$@" --screenshot "$out/$name.png" >/dev/null
}
shot title --frames 470
shot level-1-1 --replay tests/replays/level-00.rec --frames 420
shot level-4-3 --replay tests/replays/level-14.rec --frames 500
shot level-4-4 --replay tests/replays/level-15.rec --frames 500
ls -l "$out"
