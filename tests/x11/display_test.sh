#!/usr/bin/env bash
# The tests' private display keeps its state when its last client leaves. An
# X server that resets then drops every connection still being set up, so a
# probe leaving just as the window manager connects would cut it off, and the
# test that started the display would fail before it began.
set -euo pipefail
X11_TESTS=$(cd "$(dirname "$0")" && pwd)
source "$X11_TESTS/session.sh"
source "$X11_TESTS/outcomes.sh"
start_x_display

# With the window manager gone, the client that sets the mark is the last one
# to leave; a reset would take the root window's properties with it.
end_processes "$OPENBOX_PID"
xprop -root -f QQAM_MARK 8s -set QQAM_MARK kept || fail "cannot set a property on $DISPLAY"
[ "$(xprop -root QQAM_MARK)" = 'QQAM_MARK(STRING) = "kept"' ] ||
    fail "the display reset when its last client left: $(xprop -root QQAM_MARK 2>&1)"
