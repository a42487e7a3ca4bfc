#!/usr/bin/env bash
# Builds the web page into DIR (default build-web) with the Debian emscripten:
#   scripts/build-web.sh [DIR [JOBS]]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
jobs=${2:-$(nproc)}
if ! command -v emcmake >/dev/null; then
    echo "build-web: emscripten is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
fi
# Emscripten's optimiser runs on Node.js and needs Debian's acorn from there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$jobs"
