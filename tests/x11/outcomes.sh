# Sourced by the drivers of both programs' end-to-end tests: how a test fails,
# what it compares files by, and how it ends the program it started.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file below the folders given, with its checksum.
listing() { find "$@" -type f -exec md5sum {} + | sort; }

# Closes the window through its frame and expects the program to end with 0.
close_and_expect_exit_0() {
    local window=$1 pid=$2 status=0
    wmctrl -i -c "$window"
    wait "$pid" || status=$?
    echo "exit code: $status"
    [ "$status" -eq 0 ] || fail "exit code $status"
}
