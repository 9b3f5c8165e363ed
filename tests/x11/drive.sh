# Sourced by the X tests after session.sh: drives the program with the mouse
# and the keyboard, as a person does. Rectangles are "left top width height"
# in a window's client area. The test sets pointer_free to the helper that
# waits until a click has reached the program.
X11_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$X11_TESTS/outcomes.sh"

# The first visible window whose title matches the pattern, once it shows.
find_window() {
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$window" ] || fail "no window titled $1"
    echo "$window"
}

is_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }

wait_hidden() { wait_for 20 is_hidden "$1" || fail "window $1 stays open"; }

# The program's drop-down menu or tooltip, whichever is open.
popup_open() {
    local window
    for window in $(xdotool search --onlyvisible --class qq-avatar-maker 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
    done
    return 1
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# The window with the keyboard focus, once it has it.
find_active_window() {
    local window
    window=$(find_window "$1")
    wait_keyboard "$window"
    echo "$window"
}

popup_closed() { ! popup_open; }

# Opens an editor, heart or text, with its button on the start window; its window.
open_editor() {
    case $2 in
    heart) click "$1" 20 64 100 25 && find_window '^我的中国心$' ;;
    text) click "$1" 128 64 100 25 && find_window '^禾木Q字$' ;;
    esac
}

click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# Keys sent right after a click can overtake it: the window manager holds the
# press until it has acted on it. Once no client holds the pointer the click
# has reached the program.
wait_click_delivered() { "$pointer_free" || fail "a click does not reach the program"; }

click() {
    click_at "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2))
    wait_click_delivered
}

wait_keyboard() { wait_for 20 is_active "$1" || fail "window $1 does not take the keyboard"; }

# Replaces the content of the control with the keyboard focus by typing.
type_over() {
    wait_keyboard "$1"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$2"
}

# Replaces the edit box's content by clicking it and typing.
retype() {
    click "$1" "$2" "$3" "$4" "$5"
    type_over "$1" "$6"
}

# Moves the keyboard focus through the window's tab stops.
press_keys() {
    wait_keyboard "$1"
    xdotool key "${@:2}"
}

# Picks the swatch at (row, column) of the picker's drop-down, which opens
# under the picker's lower left corner: 5 columns of 26 pixels, rows of 25.
pick_colour() {
    local window=$1 left=$2 top=$3 width=$4 height=$5 row=$6 column=$7
    # The open drop-down holds the pointer, so the click on the picker is
    # known to have arrived once the drop-down shows.
    click_at "$window" $((left + width / 2)) $((top + height / 2))
    wait_for 20 popup_open || fail "the colour drop-down does not open"
    click_at "$window" $((left + 15 + 26 * column)) $((top + height + 14 + 25 * row))
    wait_for 20 popup_closed || fail "the colour drop-down stays open"
    wait_click_delivered
}

# Clicks the save button, types the path into the file dialog and confirms;
# the file is written once the dialog has closed.
save_as() {
    local window=$1 dialog_title=$6 path=$7 dialog
    click "$window" "$2" "$3" "$4" "$5"
    dialog=$(find_active_window "$dialog_title")
    xdotool type --delay 20 "$path"
    xdotool key Return
    wait_hidden "$dialog"
    wait_for 20 test -f "$path" || fail "$path was not written"
}

# Clicks the save button and leaves the file dialog with Escape.
save_cancelled() {
    local window=$1 dialog_title=$6 dialog
    click "$window" "$2" "$3" "$4" "$5"
    dialog=$(find_active_window "$dialog_title")
    xdotool key Escape
    wait_hidden "$dialog"
}

# Binds every character outside ASCII in the arguments to a key of its own.
bind_keys() { python3 "$X11_TESTS/keys.py" "$@" || fail "cannot bind keys"; }

# The ink of a typed "l" stands upright, that of "一" lies level; neither
# passes for the square 木 that the editors open with.
check_stroke() {
    local file=$1 shape=$2 width=$3 height=$4
    case $shape in
    tall) [ $((2 * height)) -gt $((3 * width)) ] || fail "$file: ${width}x$height is no upright stroke" ;;
    wide) [ "$width" -gt $((2 * height)) ] || fail "$file: ${width}x$height is no level stroke" ;;
    esac
}

