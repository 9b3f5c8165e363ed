#!/usr/bin/env bash
# Installs what is missing, builds the program alone, and starts it: on the
# display there is, or else on a private X display that a VNC viewer on this
# machine can show.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
has_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; }

layers=(build)
has_display || layers+=(display)
"$root/scripts/setup.sh" "${layers[@]}"
"$root/scripts/build.sh" "$build" -- qq-avatar-maker
program=$build/frame/qq-avatar-maker
has_display && exec "$program"
exec "$root/scripts/show_over_vnc.sh" "$program"
