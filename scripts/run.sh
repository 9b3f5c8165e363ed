#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program: on the display
# there is, or else on a private X display that a VNC viewer on this machine
# can show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
program=$root/build/frame/qq-avatar-maker
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && exec "$program"

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

echo "Neither DISPLAY nor WAYLAND_DISPLAY is set: starting the program on a private X display served over VNC."
# Qt's own vnc platform would listen on every network interface with no
# password; x11vnc serves this machine only.
# The user's own home folder stays, so avatars are saved where they expect.
source "$root/scripts/x_display.sh"
start_x_display
port=5900
while listening "$port"; do port=$((port + 1)); done
x11vnc -localhost -rfbport "$port" -nopw -forever -shared -quiet >/dev/null 2>&1 &
for _ in $(seq 50); do
    listening "$port" && break
    sleep 0.1
done
listening "$port" || { echo "x11vnc did not start on port $port" >&2; exit 1; }
echo "Point a VNC viewer at 127.0.0.1 port $port (vncviewer 127.0.0.1::$port); the program ends when its start window closes."
"$program"
