#!/usr/bin/env bash
# CPU of the game's main thread in a 2x window under Xvfb, per shipped level: each level's
# recording is replayed in a window of its own (warm art cache, no sound) and the main thread's
# CPU is sampled from 1 s after the start (past the start-up) to the last sample before the
# replay ends. Prints, per level, CPU seconds per 10 s of play and the share of one core.
#
# Usage: bench/windowed.sh [path/to/pelko]   FRAMES=N plays only the first N frames of each
# recording; PARALLEL=N runs N windows at once (default 4); LEVELS="0 12" picks levels.
set -euo pipefail

GAME=$(realpath "${1:-build/pelko}")
FRAMES=${FRAMES:-0}
PARALLEL=${PARALLEL:-4}
REPLAYS=$(realpath "$(dirname "$0")/../tests/replays")
LEVELS=${LEVELS:-$(ls "$REPLAYS" | sed -n 's/^level-0*\([0-9][0-9]*\)\.rec$/\1/p' | sort -n)}
command -v Xvfb >/dev/null || { echo "windowed.sh: needs Xvfb (scripts/install-deps.sh)" >&2; exit 1; }
[ -x "$GAME" ] || { echo "windowed.sh: no game at $GAME (run make first)" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

# Clock ticks of user + system time of thread $2 of process $1.
thread_ticks() {
    local stat fields
    stat=$(<"/proc/$1/task/$2/stat") || return 1
    read -ra fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

# One level's replay: prints the level, CPU seconds per 10 s and the per cent of a core.
measure() {
    local level=$1 rec frames=()
    rec=$(printf '%s/level-%02d.rec' "$REPLAYS" "$level")
    ((FRAMES > 0)) && frames=(--frames "$FRAMES")
    mkdir -p "$WORK/save-$level"
    XDG_CACHE_HOME=$WORK/cache SDL_AUDIODRIVER=dummy "$GAME" --scale 2 --mute \
        --no-focus-pause --save-dir "$WORK/save-$level" --replay "$rec" "${frames[@]}" \
        >/dev/null 2>&1 &
    local pid=$! t0 c0 t1 c1 ticks
    sleep 1
    t0=$(now_us) c0=$(thread_ticks "$pid" "$pid") || return 0
    t1=$t0 c1=$c0
    while ticks=$(thread_ticks "$pid" "$pid" 2>/dev/null); do
        c1=$ticks t1=$(now_us)
        sleep 0.2
    done
    wait "$pid" 2>/dev/null || true
    echo "$level $c0 $c1 $t0 $t1" | awk -v hz="$(getconf CLK_TCK)" '{
        s = ($5 - $4) / 1e6; cpu = ($3 - $2) / hz
        if (s > 0) printf "%-6s %8.2f %7.1f %%\n", $1, cpu / s * 10, cpu / s * 100 }'
}

start_x
echo "pelko main-thread CPU in a 2x window, per 10 s of play; display $DISPLAY, $(nproc) cores"
XDG_CACHE_HOME=$WORK/cache SDL_AUDIODRIVER=dummy timeout 20 "$GAME" --scale 2 --mute \
    --save-dir "$WORK" --level 0 --frames 30 >/dev/null 2>&1 || true # fills the art cache
printf '%-6s %8s %9s\n' level "CPU (s)" "of a core"
export -f measure thread_ticks now_us
export GAME FRAMES REPLAYS WORK
printf '%s\n' $LEVELS | xargs -P "$PARALLEL" -I{} bash -c 'measure {}' | sort -n
