#!/usr/bin/env bash
# run_in_wine.sh EXE [ARGS...]: runs a Windows program under Wine in a fresh
# prefix set up like a Chinese Windows, and returns the program's exit code.
#
# The program draws on a private Xvfb display with openbox, made here, unless
# QQAM_WINE_DISPLAY names a display the caller already drives (the end-to-end
# tests). Every Wine process of the run ends before this script does.
set -euo pipefail
exe=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../x11/session.sh"
source "$here/wine_prefix.sh"

if [ -n "${QQAM_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$QQAM_WINE_DISPLAY
    trap end_wine_prefix EXIT
else
    start_x_session
    prepend_exit_trap end_wine_prefix
fi
# A signal still runs the EXIT trap, so no Wine process outlives the run.
trap 'exit 143' TERM INT HUP

start_wine_prefix "$(wine_template)"
status=0
wine "$exe" "$@" &
wait $! || status=$?
exit "$status"
