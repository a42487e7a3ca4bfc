#!/usr/bin/env bash
# The browser test: builds the web page (when emscripten is installed), takes the desktop
# game's pictures of two frames of 1-1 to compare with, and drives the page in headless
# Chromium (tests/web/browser_test.mjs).
#   scripts/web-test.sh WEB_BUILD_DIR PELKO_BINARY
# PELKO_WEB_SHOTS=DIR also keeps screenshots of the page there. Exits 77 when skipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web_dir=$1
pelko=$2
if ! command -v emcmake >/dev/null; then
    echo "browser test skipped: emscripten is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
if [ ! -d "$root/tests/web/node_modules/puppeteer-core" ]; then
    echo "browser test: puppeteer-core is missing; scripts/install-deps.sh installs it" >&2
    exit 1
fi
"$root/scripts/build-web.sh" "$web_dir" 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for frames in 1 240; do
    name=$([ "$frames" = 1 ] && echo first-frame || echo "frame-$frames")
    "$pelko" --headless --level 0 --frames "$frames" --seed 1 --scale 2 \
        --screenshot "$scratch/$name.png" --save-dir "$scratch/save" >/dev/null
done
cd "$root/tests/web"
node browser_test.mjs "$web_dir" "$root/tests/replays" "$scratch" ${PELKO_WEB_SHOTS:-}
