# Shared by the window benchmarks: an X server of their own. Source it, then call start_x; it
# sets DISPLAY and XVFB_PID (the caller's cleanup stops it).
start_x() {
    for n in $(seq 70 199); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 100); do
            [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return; }
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
    done
    echo "$(basename "$0"): cannot start Xvfb" >&2
    exit 1
}

now_us() { local t=$EPOCHREALTIME; echo $((10#${t/./})); }
