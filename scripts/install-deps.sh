#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging need.
# Safe to run again: it only installs what is missing. When another installation holds the
# package manager's lock it waits for it (up to INSTALL_DEPS_LOCK_WAIT seconds, 10 minutes).
set -euo pipefail

# One list: add a package here and every target that calls this script gets it.
PACKAGES=(
    build-essential cmake pkg-config clang-format clang libclang-rt-14-dev lld
    libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libx11-dev
    librsvg2-dev libcairo2-dev librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core
    xvfb xdotool x11-utils openbox desktop-file-utils appstream bc
    dpkg-dev lintian
)

LOCK_WAIT=${INSTALL_DEPS_LOCK_WAIT:-600}
POLL=10

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
