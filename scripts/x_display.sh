# Sourced by the scripts and tests that need an X display of their own: a
# private Xvfb display with openbox, torn down on exit. Its root is plain
# black, so a window that is mapped but not yet painted is one colour.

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

# Sends SIGTERM, gives the processes two seconds, then sends SIGKILL: no
# wait here is unbounded. x11vnc, for one, can hang for good in its own SIGTERM
# handler when the signal arrives inside an Xlib call.
end_processes() {
    [ $# -gt 0 ] || return 0
    kill "$@" 2>/dev/null || true
    local tries=40 pid
    for pid in "$@"; do
        while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
            tries=$((tries - 1))
            sleep 0.05
        done
    done
    for pid in "$@"; do
        ! kill -0 "$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    wait "$@" 2>/dev/null || true
}

# The display's clients end first, then the display. Only jobs still running
# are ended: a job that ended earlier may have handed its process id on to
# another test's process by now.
stop_x_display() {
    local clients=() pid
    for pid in $(jobs -pr); do
        [ "$pid" = "${XVFB_PID:-}" ] || clients+=("$pid")
    done
    end_processes "${clients[@]}"
    [ -z "${XVFB_PID:-}" ] || end_processes "$XVFB_PID"
    rm -rf "$DISPLAY_DIR"
}

# Says why the display did not come up, from the server's and the window
# manager's own messages.
x_display_failed() {
    echo "$1" >&2
    cat "$DISPLAY_DIR/openbox.log" "$DISPLAY_DIR/xvfb.log" >&2 2>/dev/null
    return 1
}

openbox_ended() { ! kill -0 "$OPENBOX_PID" 2>/dev/null; }

# Up, or gone for good: a window manager that could not connect is not waited for.
openbox_settled() { openbox_ended || wmctrl -m; }

start_x_display() {
    DISPLAY_DIR=$(mktemp -d)
    trap 'stop_x_display' EXIT
    # Xvfb picks a free display itself and names it once it takes clients,
    # so displays started side by side never race for one. By default an X
    # server resets when its last client leaves, dropping every connection
    # still being set up: a probe that leaves before the window manager has
    # connected would cut the window manager off, so it never resets.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp -noreset 3>"$DISPLAY_DIR/display" \
        >/dev/null 2>"$DISPLAY_DIR/xvfb.log" &
    XVFB_PID=$!
    wait_for 20 test -s "$DISPLAY_DIR/display" || { x_display_failed "Xvfb did not start:"; return 1; }
    export DISPLAY=":$(cat "$DISPLAY_DIR/display")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    openbox >"$DISPLAY_DIR/openbox.log" 2>&1 &
    OPENBOX_PID=$!
    if ! wait_for 20 openbox_settled || openbox_ended; then
        x_display_failed "openbox did not start:"
        return 1
    fi
}
