# Sourced by the drivers of both programs' end-to-end tests: how a test fails,
# what it compares files by, and how it ends the program it started.

# A step that fails inside $(…) ends the test there, rather than handing an
# empty answer to the next step, which would then wait out its time limit.
shopt -s inherit_errexit

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bmp() { python3 "$X11_TESTS/bmp.py" "$@"; }

# A heart avatar as both programs save it: heart red left of the character,
# white corners, and the character alone in `colour`, all of it in the lower
# right where its label lies, its ink of `shape` by the driver's check_stroke.
check_heart() {
    local file=$1 shape=$2 colour=$3 corner count width height
    [ -f "$file" ] || fail "$file was not written"
    [ "$(bmp "$file" size)" = "40 40 24" ] || fail "$file: $(bmp "$file" size)"
    for corner in "0 0" "39 0" "0 39" "39 39"; do
        [ "$(bmp "$file" pixel $corner)" = ffffff ] || fail "$file: corner $corner is not white"
    done
    bmp "$file" pixel 12 22 | grep -Eq '^f[0-9a-f]2[0-9a-f]2[0-9a-f]$' || fail "$file: no heart red in the middle"
    read -r count width height < <(bmp "$file" ink "$colour" 0 0 39 39)
    [ "$count" -gt 0 ] || fail "$file: the character is not in the chosen colour"
    [ "$(bmp "$file" ink "$colour" 16 18 39 39)" = "$count $width $height" ] || fail "$file: ink outside the lower right"
    check_stroke "$file" "$shape" "$width" "$height"
}

# Every file below the folders given, with its checksum.
listing() { find "$@" -type f -exec md5sum {} + | sort; }

# A child of this shell that has ended: the shell reaps it at once.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Closes the window through its frame and expects the program to end with 0
# within a minute (a program under Wine ends its prefix's processes too).
close_and_expect_exit_0() {
    local window=$1 pid=$2 status=0
    wmctrl -i -c "$window"
    wait_for 60 ended "$pid" || fail "the program did not end within a minute of its window's closing"
    wait "$pid" || status=$?
    echo "exit code: $status"
    [ "$status" -eq 0 ] || fail "exit code $status"
}
