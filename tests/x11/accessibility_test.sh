#!/usr/bin/env bash
# The program as a screen reader reads it over AT-SPI, on a display and a
# session bus of its own.
set -euo pipefail
if [ -z "${IN_SESSION_BUS:-}" ]; then
    IN_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1
source "$(dirname "$0")/session.sh"
start_x_session

/usr/libexec/at-spi-bus-launcher --launch-immediately &
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
status=0
/usr/bin/python3 "$(dirname "$0")/accessibility.py" || status=$?
end_processes "$pid"
exit "$status"
