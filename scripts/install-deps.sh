#!/usr/bin/env bash
# Installs the Debian packages that building and running the game and its tools need; with the
# argument `test`, also what the tests, the fuzzers, the package and the web page need.
# Safe to run again: it only installs what is missing. When another installation holds the
# package manager's lock it waits for it (up to INSTALL_DEPS_LOCK_WAIT seconds, 10 minutes).
set -euo pipefail

# One list for playing and building: add a package here and every target gets it.
PACKAGES=(
    build-essential cmake pkg-config clang-format lld
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
    librsvg2-dev libcairo2-dev librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
)
# And one for testing: fuzzers (clang), window-manager and desktop checks, the package.
TEST_PACKAGES=(
    clang libclang-rt-14-dev
    xvfb xdotool x11-utils openbox desktop-file-utils appstream bc
    dpkg-dev lintian
)

LOCK_WAIT=${INSTALL_DEPS_LOCK_WAIT:-600}
POLL=10

# --- The web page (make web, the browser test) -------------------------------------------
# emscripten builds it (its optimiser needs node-acorn); Chromium runs the browser test,
# driven by puppeteer-core from npm (tests/web/package-lock.json), which downloads no browser.
WEB_PACKAGES=(emscripten node-acorn chromium nodejs)
command -v npm >/dev/null || WEB_PACKAGES+=(npm)

install_web_test_modules() {
    [ "$FOR_TESTS" = 1 ] || return 0
    local dir="${BASH_SOURCE[0]%/*}/../tests/web"
    [ -d "$dir/node_modules/puppeteer-core" ] && return 0
    echo "install-deps: installing the browser test's npm packages in $dir"
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) ||
        { echo "install-deps: npm could not install the browser test's packages" >&2; exit 1; }
}
# ------------------------------------------------------------------------------------------

FOR_TESTS=0
if [ "${1:-}" = test ]; then
    FOR_TESTS=1
    PACKAGES+=("${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    install_web_test_modules
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
        SUDO="sudo"
    else
        echo "install-deps: these packages are missing and installing them needs root; as root, run:" >&2
        echo "    apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive

# Runs apt-get with the given arguments; while another installation holds the lock, waits and
# tries again, saying so once.
told=""
apt_get() {
    local errors status waited=0
    errors=$(mktemp)
    while true; do
        status=0
        $SUDO apt-get "$@" 2>"$errors" || status=$?
        if [ $status -eq 0 ] || ! grep -qiE "could not get lock|unable to acquire" "$errors" ||
            [ $waited -ge "$LOCK_WAIT" ]; then
            break
        fi
        if [ -z "$told" ]; then
            echo "install-deps: another installation holds the package manager's lock;" \
                "waiting for it (up to $((LOCK_WAIT / 60)) minutes)"
            told=1
        fi
        sleep $POLL
        waited=$((waited + POLL))
    done
    cat "$errors" >&2
    rm -f "$errors"
    return $status
}

echo "install-deps: installing ${missing[*]}"
# A failed update (a mirror that was briefly away) is tried once more.
if ! apt_get update -qq && ! { sleep $POLL && apt_get update -qq; }; then
    echo "install-deps: apt-get update failed twice" >&2
    exit 1
fi
if ! apt_get install -y -qq "${missing[@]}"; then
    echo "install-deps: apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
install_web_test_modules
