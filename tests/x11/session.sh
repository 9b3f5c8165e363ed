# Sourced by the X tests: a private Xvfb display with openbox, a private home
# folder, all torn down on exit.

# Runs the command every 50 ms until it succeeds; fails after the given seconds.
wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

start_x_session() {
    SESSION_DIR=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$SESSION_DIR"' EXIT
    # Xvfb picks a free display itself and names it once it takes clients,
    # so X tests that run side by side never race for one.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SESSION_DIR/display" >/dev/null 2>&1 &
    wait_for 20 test -s "$SESSION_DIR/display" || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$SESSION_DIR/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    # xdotool reads the characters it types through the locale.
    export LC_ALL=C.UTF-8
    export HOME="$SESSION_DIR/home" XDG_RUNTIME_DIR="$SESSION_DIR/runtime"
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    openbox >/dev/null 2>&1 &
    wait_for 20 wmctrl -m || { echo "openbox did not start" >&2; return 1; }
}
