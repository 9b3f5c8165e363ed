#!/usr/bin/env bash
# A plain run writes nothing on standard error, even without XDG_RUNTIME_DIR,
# which a bare session or a service may lack: the program started and closed
# in a real X server.
# Usage: quiet_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
source "$here/outcomes.sh"
start_x_session
unset XDG_RUNTIME_DIR

expect_quiet() {
    local what=$1 errors=$2
    [ ! -s "$errors" ] || fail "$what wrote on standard error: $(cat "$errors")"
}

"$program" 2>"$DISPLAY_DIR/program.err" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '禾木QQ头像制作' | head -n 1)
close_and_expect_exit_0 "$window" "$pid"
expect_quiet "the program" "$DISPLAY_DIR/program.err"
