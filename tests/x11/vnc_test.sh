#!/usr/bin/env bash
# The program shown over VNC, as ./scripts/run.sh shows it with no display:
# the server offers no way in without the run's password and refuses a wrong
# one, and the script returns, freeing its port, once the start window closes,
# even with a viewer connected and drawing. Usage: vnc_test.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
show_over_vnc=$here/../../scripts/show_over_vnc.sh
source "$here/session.sh"
source "$here/outcomes.sh"
# The viewers draw on this display; the program gets one of its own.
start_x_session
work=$DISPLAY_DIR

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# The security types the server offers a client before it has said anything:
# 1 lets anyone in, 2 asks for the password.
security_types() {
    python3 - "$1" <<'PYTHON'
import socket, sys
with socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10) as server:
    server.recv(12)
    server.sendall(b"RFB 003.008\n")
    count = server.recv(1)[0]
    print(*server.recv(count))
PYTHON
}

# Starts a viewer that answers with the given password; its log says how it went.
start_viewer() {
    local password=$1 port=$2 log=$3
    x11vnc -storepasswd "$password" "$work/viewer-password" >/dev/null 2>&1
    xtightvncviewer -passwd "$work/viewer-password" "127.0.0.1::$port" >"$log" 2>&1 &
}

one_run() {
    local out=$work/run.log status=0 runner viewer display port password
    env -u DISPLAY "$show_over_vnc" "$program" >"$out" 2>&1 &
    runner=$!
    wait_for 60 grep -q password "$out" || fail "no address given: $(cat "$out")"
    display=$(sed -n 's/.*private X display \(:[0-9]*\),.*/\1/p' "$out")
    port=$(sed -n 's/.*127\.0\.0\.1 port \([0-9]*\) .*/\1/p' "$out")
    password=$(sed -n 's/.*password \([^ ]*\) .*/\1/p' "$out")
    [ "$(grep -c -F -- "$password" "$out")" -eq 1 ] || fail "the password is not printed exactly once"

    [ "$(security_types "$port")" = 2 ] || fail "security types offered: $(security_types "$port")"
    # The run's passwords never hold a dot.
    start_viewer wrong.pw "$port" "$work/refused.log"
    viewer=$!
    wait_for 20 ended "$viewer" || fail "a viewer with a wrong password stays: $(cat "$work/refused.log")"
    ! grep -q 'Authentication successful' "$work/refused.log" && grep -q 'failed' "$work/refused.log" ||
        fail "wrong password: $(cat "$work/refused.log")"

    start_viewer "$password" "$port" "$work/viewer.log"
    viewer=$!
    wait_for 20 grep -q 'Authentication successful' "$work/viewer.log" || fail "viewer: $(cat "$work/viewer.log")"
    # Closed through the window manager, once it manages the window.
    DISPLAY=$display wait_for 30 wmctrl -c '禾木QQ头像制作' || fail "the start window never shows for the window manager"
    if ! wait_for 20 ended "$runner"; then
        end_processes $(pgrep -P "$runner") "$runner"
        fail "show_over_vnc.sh did not return within 20 s of the start window's closing"
    fi
    wait "$runner" || status=$?
    [ "$status" -eq 0 ] || fail "exit code $status: $(cat "$out")"
    ! listening "$port" || fail "port $port still taken"
    wait_for 10 ended "$viewer" || { end_processes "$viewer"; fail "the viewer stays connected"; }
}

for run in $(seq "$runs"); do
    one_run
    echo "run $run: returned, port freed"
done
