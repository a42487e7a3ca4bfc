#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config clang-format clang libclang-rt-14-dev lld
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
    librsvg2-dev libcairo2-dev librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    xvfb xdotool x11-utils openbox desktop-file-utils appstream bc
)

# --- The web page (make web, the browser test) -------------------------------------------
# emscripten builds it (its optimiser needs node-acorn); Chromium runs the browser test,
# driven by puppeteer-core from npm (tests/web/package-lock.json), which downloads no browser.
WEB_PACKAGES=(emscripten node-acorn chromium nodejs)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)
PACKAGES+=("${WEB_PACKAGES[@]}")

install_web_test_modules() {
    local dir
    dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
    [ -d "$dir/node_modules/puppeteer-core" ] && return 0
    echo "install-deps: installing the browser test's npm packages in $dir"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) ||
        { echo "install-deps: npm could not install the browser test's packages" >&2; exit 1; }
}
# ------------------------------------------------------------------------------------------

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    install_web_test_modules
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
        SUDO="sudo"
    else
        echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq || ! $SUDO apt-get install -y -qq "${missing[@]}"; then
    echo "install-deps: apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
install_web_test_modules
