# Sourced by the X tests: a private Xvfb display with openbox, torn down on exit.
start_x_session() {
    local display_number
    for display_number in $(seq 90 140); do
        [ -e "/tmp/.X${display_number}-lock" ] || break
    done
    export DISPLAY=":${display_number}"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null' EXIT
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    openbox >/dev/null 2>&1 &
    sleep 0.5
}
