# Sourced by the X tests: a private X display with openbox and a private home
# folder, all torn down on exit.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/x_display.sh"

start_x_session() {
    start_x_display || return 1
    # xdotool reads the characters it types through the locale.
    export LC_ALL=C.UTF-8
    export HOME="$DISPLAY_DIR/home" XDG_RUNTIME_DIR="$DISPLAY_DIR/runtime"
    mkdir -p "$HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}
