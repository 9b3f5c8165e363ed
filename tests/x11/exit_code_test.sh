#!/usr/bin/env bash
# The program, closed through its start window's frame in a real X server
# with a window manager, exits with code 0.
set -euo pipefail
program=$1
source "$(dirname "$0")/session.sh"
start_x_session

"$program" &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '禾木QQ头像制作' | head -n 1)
wmctrl -i -c "$window"
status=0
wait "$pid" || status=$?
echo "exit code: $status"
[ "$status" -eq 0 ]
