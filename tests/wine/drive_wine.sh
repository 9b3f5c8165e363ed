# Sourced by the Wine end-to-end tests after tests/x11/session.sh and
# drive.sh: starts the Windows program through the harness on the session's
# display, and drives what Wine shows differently from Qt.
WINE_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Wine's first start in a fresh prefix brings up its services before the
# program's window, which on a busy machine takes a while.
readonly WINE_PATIENCE=90

find_window() {
    local window
    window=$(timeout "$WINE_PATIENCE" xdotool search --sync --onlyvisible --name "$1" | head -n 1)
    [ -n "$window" ] || fail "no window titled $1"
    echo "$window"
}

wait_hidden() { wait_for "$WINE_PATIENCE" is_hidden "$1" || fail "window $1 stays open"; }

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

# Picks the standard colour at the index in the picker's menu, a list of
# twenty: with the keyboard, as the menu's item positions are Wine's own.
pick_colour() {
    local window=$1 index=$6
    click "$window" "$2" "$3" "$4" "$5"
    wait_for 20 popup_open || fail "the colour menu does not open"
    xdotool key --delay 30 $(printf 'Down %.0s' $(seq 0 "$index")) Return
    wait_for 20 popup_closed || fail "the colour menu stays open"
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
