#!/usr/bin/env bash
# show_over_vnc.sh PROGRAM [ARGS...]: runs the program on a private X display
# that x11vnc serves to this machine only, behind a password made for this run,
# and returns the program's exit code once it ends, whatever a viewer does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# Qt's own vnc platform would listen on every network interface with no
# password; x11vnc serves this machine only.
# The user's own home folder stays, so avatars are saved where they expect.
source "$root/scripts/x_display.sh"
start_x_display
echo "Neither DISPLAY nor WAYLAND_DISPLAY is set: starting the program on the private X display $DISPLAY," \
    "served over VNC."
port=5900
while listening "$port"; do port=$((port + 1)); done
# VNC passwords are eight characters; x11vnc deletes the file once read.
password=$(head -c 6 /dev/urandom | base64 | tr '+/' '-_')
(umask 077 && echo "$password" >"$DISPLAY_DIR/vnc-password")
x11vnc -localhost -rfbport "$port" -passwdfile "rm:$DISPLAY_DIR/vnc-password" -forever -shared \
    >"$DISPLAY_DIR/x11vnc.log" 2>&1 &
wait_for 10 listening "$port" || { echo "x11vnc did not start on port $port:" >&2; cat "$DISPLAY_DIR/x11vnc.log" >&2; exit 1; }
echo "Point a VNC viewer at 127.0.0.1 port $port (vncviewer 127.0.0.1::$port), password $password" \
    "(made for this run only); the program ends when its start window closes."
"$@"
