#!/usr/bin/env bash
# Size and speed of the web page in headless Chromium (tests/web/measure.mjs); builds the page
# first. Run it on a quiet machine:   bench/web.sh [VISITS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build-web.sh" "$root/build-web" >/dev/null
cd "$root/tests/web"
node measure.mjs "$root/build-web" "${1:-7}"
