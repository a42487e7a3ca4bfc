#!/usr/bin/env bash
# Start-up figures of the game in a real window: starts its own Xvfb, runs the game several
# times with a cold art cache (emptied before each run) and a warm one, interleaved, and
# prints the medians of
#   window mapped, first picture, "Click to play"  (milliseconds after exec)
#   CPU seconds (user + system, all threads) and page faults up to "Click to play"
#   peak resident memory (VmHWM) and peak anonymous memory up to "Click to play"
# and, from runs that go straight into play (--level 0), the resident and anonymous memory a
# few seconds into the level and the peak anonymous memory on the way there; and, when
# xdotool is there, the anonymous memory of a 2x window in play that is made 3x (1200x1125)
# with no 3x art cached: before, at its peak while the art is drawn again, after, and the
# milliseconds until the new art is in; and of a cold 2x start clicked as soon as it says
# "Click to play", the milliseconds from the click until the rest of the art is in (the logo
# screen gives 6.7 s) and the CPU seconds by then.
#
# Usage: bench/startup.sh [path/to/pelko]     RUNS=7 PLAY_SECONDS=5 to change the defaults.
# Sound goes to SDL's dummy device, so that it is prepared and mixed as on a real machine.
set -euo pipefail

GAME=$(realpath "${1:-build/pelko}")
RUNS=${RUNS:-7}
PLAY_SECONDS=${PLAY_SECONDS:-5}
TIMEOUT_SECONDS=20

for tool in Xvfb; do
    command -v "$tool" >/dev/null || { echo "startup.sh: needs $tool (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$GAME" ] || { echo "startup.sh: no game at $GAME (run make first)" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

# Kilobytes of one field ("Anonymous:", "Rss:", "VmHWM:") of a /proc file.
field_kb() {
    local key value _
    while read -r key value _; do
        [ "$key" = "$2" ] && { echo "$value"; return; }
    done <"$1" 2>/dev/null
    echo 0
}

cpu_seconds() {
    local stat fields
    stat=$(<"/proc/$1/stat")
    read -ra fields <<<"${stat##*) }" # fields from the state on: utime is the 12th, stime 13th
    echo "scale=3; (${fields[11]} + ${fields[12]}) / $(getconf CLK_TCK)" | bc
}

minor_faults() {
    local stat fields
    stat=$(<"/proc/$1/stat")
    read -ra fields <<<"${stat##*) }" # minflt is the 8th field from the state on
    echo "${fields[7]}"
}

milestone_us() { awk -v m="$1" '$1 == m { print $2; exit }' "$2"; }

# Starts the game; sets GAME_PID, LOG and T0 (microseconds just before exec).
launch() {
    LOG=$WORK/milestones
    rm -f "$LOG"
    mkdir -p "$WORK/save"
    T0=$(now_us)
    XDG_CACHE_HOME=$WORK/cache PELKO_MILESTONES=$LOG SDL_AUDIODRIVER=dummy \
        "$GAME" --save-dir "$WORK/save" "$@" >/dev/null 2>&1 &
    GAME_PID=$!
}

stop_game() {
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
    GAME_PID=
}

# Reads the game's anonymous memory into the caller's `anon` and raises its `peak` to it.
sample_peak() {
    anon=$(field_kb "/proc/$GAME_PID/smaps_rollup" Anonymous:)
    ((anon <= peak)) || peak=$anon
}

# Samples the peak (as sample_peak) until milestone $1 is in the log; fails with $2 if it
# does not come in time.
await_milestone() {
    local deadline=$(($(now_us) + TIMEOUT_SECONDS * 1000000))
    until grep -q "^$1 " "$LOG" 2>/dev/null; do
        sample_peak
        (($(now_us) < deadline)) || { echo "startup.sh: $2" >&2; exit 1; }
        sleep 0.005
    done
}

# A start on the loading screen draws only the first screens' pictures before "Click to play";
# a start straight into a level draws them all before it plays, so this puts them in the cache
# for the warm starts.
fill_cache() {
    launch --level 0
    local peak=0 anon
    await_milestone prepared "the art was not drawn in time"
    stop_game
}

# One start to "Click to play": prints mapped, first picture, click (ms), CPU s, VmHWM and peak
# anonymous (MB), page faults.
start_run() {
    launch
    local peak=0 anon
    await_milestone click-to-play 'no "Click to play" in time'
    local cpu hwm faults
    cpu=$(cpu_seconds "$GAME_PID")
    faults=$(minor_faults "$GAME_PID")
    hwm=$(field_kb "/proc/$GAME_PID/status" VmHWM:)
    sample_peak
    stop_game
    local m f c
    m=$(milestone_us window-mapped "$LOG")
    f=$(milestone_us first-picture "$LOG")
    c=$(milestone_us click-to-play "$LOG")
    echo "$(((m - T0) / 1000)) $(((f - T0) / 1000)) $(((c - T0) / 1000)) $cpu $((hwm / 1024)) $((peak / 1024)) $faults"
}

# A few seconds into level 0: prints resident, anonymous and peak anonymous memory (MB).
play_run() {
    launch --level 0
    local peak=0 anon end=$(($(now_us) + PLAY_SECONDS * 1000000))
    while (($(now_us) < end)); do
        sample_peak
        sleep 0.01
    done
    local rss
    rss=$(field_kb "/proc/$GAME_PID/smaps_rollup" Rss:)
    anon=$(field_kb "/proc/$GAME_PID/smaps_rollup" Anonymous:)
    stop_game
    echo "$((rss / 1024)) $((anon / 1024)) $((peak / 1024))"
}

# A 2x window in play made 3x: prints anonymous memory before, peak, after (MB) and the
# milliseconds from the resize to the new art.
rescale_run() {
    launch --level 0 --scale 2
    sleep "$PLAY_SECONDS"
    rm -rf "$WORK/cache/pelko/art/3x"
    local before peak=0 anon window start
    before=$(field_kb "/proc/$GAME_PID/smaps_rollup" Anonymous:)
    window=$(xdotool search --sync --pid "$GAME_PID" --name '^Pelko Quest$' | head -1)
    start=$(now_us)
    xdotool windowsize "$window" 1200 1125
    await_milestone rescaled "the art was not drawn again in time"
    local swapped
    swapped=$(milestone_us rescaled "$LOG")
    sleep 1
    sample_peak
    stop_game
    echo "$((before / 1024)) $((peak / 1024)) $((anon / 1024)) $(((swapped - start) / 1000))"
}

# A cold 2x start clicked on its start band at "Click to play": prints the milliseconds from the
# click to the rest of the art and the CPU seconds from exec until then.
click_run() {
    launch --scale 2
    local peak=0 anon window start
    await_milestone click-to-play 'no "Click to play" in time'
    window=$(xdotool search --sync --pid "$GAME_PID" --name '^Pelko Quest$' | head -1)
    start=$(now_us)
    xdotool mousemove --window "$window" 400 544 click 1
    await_milestone filled-in "the rest of the art did not come in time"
    local cpu filled
    cpu=$(cpu_seconds "$GAME_PID")
    filled=$(milestone_us filled-in "$LOG")
    stop_game
    echo "$(((filled - start) / 1000)) $cpu"
}

# Median of column $1 of the lines in file $2.
median() { awk -v c="$1" '{ print $c }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start_x
echo "pelko start-up, $RUNS runs each, medians; display $DISPLAY, $(nproc) cores"
fill_cache # and the system's file cache
for i in $(seq "$RUNS"); do
    rm -rf "$WORK/cache"
    start_run >>"$WORK/cold"
    fill_cache
    start_run >>"$WORK/warm"
    play_run >>"$WORK/play"
    if command -v xdotool >/dev/null; then
        rescale_run >>"$WORK/rescale"
        rm -rf "$WORK/cache"
        click_run >>"$WORK/click"
    fi
done

row() { printf '%-36s %10s %10s\n' "$1" "$(median "$2" "$WORK/cold")" "$(median "$2" "$WORK/warm")"; }
printf '%-36s %10s %10s\n' "" "cold" "warm"
row "window mapped (ms)" 1
row "first picture (ms)" 2
row "\"Click to play\" (ms)" 3
row "CPU to \"Click to play\" (s)" 4
row "peak resident, VmHWM (MB)" 5
row "peak anonymous (MB)" 6
row "page faults to \"Click to play\"" 7
echo "in play, ${PLAY_SECONDS} s into level 0 (warm cache):"
printf '%-36s %10s\n' "resident (MB)" "$(median 1 "$WORK/play")"
printf '%-36s %10s\n' "anonymous (MB)" "$(median 2 "$WORK/play")"
printf '%-36s %10s\n' "peak anonymous (MB)" "$(median 3 "$WORK/play")"
if [ -s "$WORK/rescale" ]; then
    echo "a 2x window in play made 3x (no 3x art cached):"
    printf '%-36s %10s\n' "anonymous before (MB)" "$(median 1 "$WORK/rescale")"
    printf '%-36s %10s\n' "peak anonymous (MB)" "$(median 2 "$WORK/rescale")"
    printf '%-36s %10s\n' "anonymous after (MB)" "$(median 3 "$WORK/rescale")"
    printf '%-36s %10s\n' "new art in after (ms)" "$(median 4 "$WORK/rescale")"
fi
if [ -s "$WORK/click" ]; then
    echo "a cold start clicked at \"Click to play\":"
    printf '%-36s %10s\n' "rest of the art in after (ms)" "$(median 1 "$WORK/click")"
    printf '%-36s %10s\n' "CPU by then (s)" "$(median 2 "$WORK/click")"
fi
