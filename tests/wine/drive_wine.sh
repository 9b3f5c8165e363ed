# Sourced by the Wine end-to-end tests after tests/x11/session.sh: starts the
# Windows program through the harness on the session's display and drives it
# with the mouse and the keyboard, as a person does. Rectangles are "left top
# width height" in a window's client area: Wine's X window of a top-level
# window is its client area. Pictures and keys go through the X tests' tools.
WINE_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
X11_TESTS=$WINE_TESTS/../x11
source "$X11_TESTS/outcomes.sh"

# Wine's first start in a fresh prefix brings up its services before the
# program's window, which on a busy machine takes a while.
readonly WINE_PATIENCE=90

find_window() {
    local window
    window=$(timeout "$WINE_PATIENCE" xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$window" ] || fail "no window titled $1"
    echo "$window"
}

is_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

wait_hidden() { wait_for "$WINE_PATIENCE" is_hidden "$1" || fail "window $1 stays open"; }

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# The window with the keyboard focus, once it has it.
find_active_window() {
    local window
    window=$(find_window "$1")
    wait_for 20 is_active "$window" || fail "window $1 does not take the keyboard"
    echo "$window"
}

# Wine's menus and drop-downs are override-redirect windows of the program's class.
popup_open() {
    local window
    for window in $(xdotool search --onlyvisible --class qq-avatar-maker 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

popup_closed() { ! popup_open; }

click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

click() { click_at "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)); }

# Replaces the edit box's content by typing.
retype() {
    click "$1" "$2" "$3" "$4" "$5"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$6"
}

# Binds every character outside ASCII in the arguments to a key of its own,
# before the program starts, so that it is in the program's keyboard map.
bind_keys() { python3 "$X11_TESTS/keys.py" "$@" || fail "cannot bind keys"; }

# The ink of a typed "l" stands upright, that of "一" lies level.
check_stroke() {
    local file=$1 shape=$2 width=$3 height=$4
    case $shape in
    tall) [ "$height" -gt "$width" ] || fail "$file: ${width}x$height is no upright stroke" ;;
    wide) [ "$width" -gt $((2 * height)) ] || fail "$file: ${width}x$height is no level stroke" ;;
    esac
}

# Starts the program from a folder of its own, where Wine's file dialog
# opens and a write to a relative name would land. Sets PROGRAM_PID and WORK.
start_program() {
    WORK=$DISPLAY_DIR/work
    mkdir -p "$WORK"
    (cd "$WORK" && QQAM_WINE_DISPLAY=$DISPLAY exec "$WINE_TESTS/run_in_wine.sh" "$1") &
    PROGRAM_PID=$!
}

# The name a Windows program sees for a file here: through the Z: drive.
windows_path() { echo "Z:${1//\//\\}"; }

# Picks the standard colour at the index (row by row, five to a row) in the
# picker's drop-down, with the keyboard: Home goes to the first colour, then
# the arrows move down the column and along the row.
pick_colour() {
    local window=$1 index=$6 key keys=(Home)
    for ((key = 0; key < index / 5; ++key)); do keys+=(Down); done
    for ((key = 0; key < index % 5; ++key)); do keys+=(Right); done
    click "$window" "$2" "$3" "$4" "$5"
    wait_for 20 popup_open || fail "the colour drop-down does not open"
    xdotool key --delay 30 "${keys[@]}" Return
    wait_for 20 popup_closed || fail "the colour drop-down stays open"
}

# Clicks the save button and types the file's Windows name into the dialog.
# Echoes the dialog's window.
type_into_save_dialog() {
    local window=$1 dialog_title=$6 path=$7 dialog
    click "$window" "$2" "$3" "$4" "$5"
    dialog=$(find_active_window "$dialog_title")
    xdotool type --delay 20 "$(windows_path "$path")"
    echo "$dialog"
}

# Clicks the save button and leaves the dialog with Escape.
save_cancelled() {
    local dialog
    click "$1" "$2" "$3" "$4" "$5"
    dialog=$(find_active_window "$6")
    xdotool key Escape
    wait_hidden "$dialog"
}

# Saves to a new file through the dialog; the file is there once it closes.
save_as() {
    local dialog
    dialog=$(type_into_save_dialog "$@")
    xdotool key Return
    wait_hidden "$dialog"
    wait_for 20 test -f "$7" || fail "$7 was not written"
}

# Saves over a file that exists: Wine's dialog asks first, in a message box
# with the dialog's title, whose default answer replaces it.
save_over() {
    local dialog
    dialog=$(type_into_save_dialog "$@")
    xdotool key Return
    wait_for 20 two_windows_titled "$6" || fail "no question before replacing $7"
    xdotool key Return
    wait_hidden "$dialog"
}

two_windows_titled() { [ "$(xdotool search --onlyvisible --name "$1" | wc -l)" -ge 2 ]; }
