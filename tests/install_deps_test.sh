#!/usr/bin/env bash
# scripts/install-deps.sh against a stand-in package manager: it waits while another
# installation holds the lock, tries a failed update once more, and without root or sudo
# prints the line to run. Usage: install_deps_test.sh SCRIPT
set -uo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Only these tools are on PATH, so no real sudo or apt-get is found.
mkdir -p "$work/bin"
for tool in bash grep mktemp cat rm; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
# Nothing is installed; `sleep` returns at once; `id -u` answers $FAKE_UID.
printf '#!/bin/bash\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/bash\n:\n' >"$work/bin/sleep"
printf '#!/bin/bash\necho "${FAKE_UID:-0}"\n' >"$work/bin/id"
# apt-get: its first $LOCKED_<command> calls fail on the lock, $FAILS_<command> more fail
# otherwise; every call is logged.
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$WORK/calls"
n=$(grep -c "^$1" "$WORK/calls")
locked=LOCKED_$1 fails=FAILS_$1
if [ "$n" -le "${!locked:-0}" ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
    exit 100
fi
[ "$n" -le $((${!locked:-0} + ${!fails:-0})) ] && { echo "E: Temporary failure" >&2; exit 100; }
exit 0
EOF
chmod +x "$work/bin"/*

# run NAME EXPECTED_STATUS [VAR=VALUE...] [-- ARG...]: runs the script with the given settings
# and arguments.
run() {
    local name=$1 expected=$2
    shift 2
    local settings=() args=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do settings+=("$1") && shift; done
    [ $# -gt 0 ] && shift && args=("$@")
    rm -f "$work/calls" && touch "$work/calls"
    out=$(env -i PATH="$work/bin" WORK="$work" "${settings[@]}" bash "$script" "${args[@]}" 2>&1)
    status=$?
    if [ $status -ne "$expected" ]; then
        echo "FAIL $name: exit status $status, expected $expected; output:"$'\n'"$out"
        failures=$((failures + 1))
    fi
}

# check NAME CONDITION...: fails NAME when the condition does not hold.
check() {
    local name=$1
    shift
    if ! "$@"; then
        echo "FAIL $name: $*; output:"$'\n'"$out"$'\n'"calls:"$'\n'"$(cat "$work/calls")"
        failures=$((failures + 1))
    fi
}
calls() { grep -c "^$1" "$work/calls"; }
said() { [ "$(grep -c "$1" <<<"$out")" -eq "$2" ]; }

run lock-released 0 LOCKED_install=3
check lock-released said "waiting for it (up to 10 minutes)" 1
check lock-released [ "$(calls install)" -eq 4 ]
check lock-released said "Could not get lock" 0

run lock-held-on-update 0 LOCKED_update=2
check lock-held-on-update [ "$(calls update)" -eq 3 ]

run lock-never-released 1 LOCKED_install=1000 INSTALL_DEPS_LOCK_WAIT=30
check lock-never-released said "waiting for it" 1
check lock-never-released [ "$(calls install)" -eq 4 ]
check lock-never-released said "Could not get lock" 1

run update-fails-once 0 FAILS_update=1
check update-fails-once [ "$(calls update)" -eq 2 ]
check update-fails-once [ "$(calls install)" -eq 1 ]

run update-fails-twice 1 FAILS_update=2
check update-fails-twice [ "$(calls install)" -eq 0 ]
check update-fails-twice said "apt-get update failed twice" 1

run not-root 1 FAKE_UID=1000
check not-root [ ! -s "$work/calls" ]
check not-root said "^    apt-get update && apt-get install -y build-essential cmake .* fonts-dejavu-core$" 1

# Playing needs no test tools; the tests ask for them.
run not-root-tests 1 FAKE_UID=1000 -- test
check not-root-tests said "^    apt-get update && apt-get install -y build-essential cmake .* lintian emscripten node-acorn chromium nodejs.*$" 1

echo "install-deps: $failures failed"
[ $failures -eq 0 ]
