#!/usr/bin/env bash
# Replays recordings in a window (on a virtual display) with SDL's disk audio driver, so the
# sound device receives exactly what a player hears, and measures it:
#
#   tools/sound/capture.sh OUT_DIR RECORDING... [-- PELKO_BINARY [SOUND_CAPTURE_BINARY]]
#
# Each recording is played three times side by side: the whole mix, the music alone and the
# effects alone (PELKO_CAPTURE_SOLO; each run also logs which effect started where,
# PELKO_CAPTURE_LOG). Writes OUT_DIR/<name>.wav (the mix) and OUT_DIR/report.md
# (build/sound_capture's tables, one set per recording).
set -euo pipefail
out=${1:?usage: tools/sound/capture.sh OUT_DIR RECORDING... [-- PELKO [SOUND_CAPTURE]]}
shift
recordings=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do recordings+=("$1"); shift; done
[ $# -gt 0 ] && shift
pelko=${1:-build/pelko}
measure=${2:-build/sound_capture}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

capture() { # recording, solo (mix, music or effects), raw file
    mkdir -p "$tmp/save-$2-$(basename "$1")"
    PELKO_CAPTURE_SOLO=$2 PELKO_CAPTURE_LOG=${3%.raw}.log SDL_AUDIODRIVER=disk \
        SDL_DISKAUDIOFILE=$3 xvfb-run -a \
        "$pelko" --replay "$1" --no-focus-pause --save-dir "$tmp/save-$2-$(basename "$1")" \
        > /dev/null
}

pids=()
for rec in "${recordings[@]}"; do
    name=$(basename "$rec" .rec)
    for solo in mix music effects; do
        capture "$rec" $solo "$tmp/$name-$solo.raw" &
        pids+=($!)
    done
done
for pid in "${pids[@]}"; do wait "$pid"; done

: > "$out/report.md"
for rec in "${recordings[@]}"; do
    name=$(basename "$rec" .rec)
    "$measure" "$name" "$tmp/$name-mix.raw" "$tmp/$name-music.raw" "$tmp/$name-effects.raw" \
        "$out/$name.wav" "$tmp/$name-effects.log" >> "$out/report.md"
done
cat "$out/report.md"
