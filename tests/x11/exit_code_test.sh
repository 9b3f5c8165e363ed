#!/usr/bin/env bash
# The program, closed through its start window's frame in a real X server
# with a window manager, exits with code 0.
set -euo pipefail
program=$1
X11_TESTS=$(cd "$(dirname "$0")" && pwd)
source "$X11_TESTS/session.sh"
source "$X11_TESTS/outcomes.sh"
start_x_session

"$program" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '禾木QQ头像制作' | head -n 1) || true
[ -n "$window" ] || fail "no start window within 20 s"
close_and_expect_exit_0 "$window" "$pid"
