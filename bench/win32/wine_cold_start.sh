#!/usr/bin/env bash
# Cold start of the Windows program under Wine against a bare Win32 window
# with one label, cross-built here, and the sizes of both files. Prints
# Markdown table rows. Usage: wine_cold_start.sh COLD_START_BENCH WINDOWS_BUILD
#
# Both start by turns in one prefix whose server and services keep running,
# so each start counts the program's own start-up on Wine, not Wine's.
set -euo pipefail
cold_start=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/x_display.sh"
source "$root/tests/wine/wine_prefix.sh"

program=$("$root/scripts/build-windows.sh" "$build" -DQQAM_BUILD_TESTS=OFF 2>/dev/null | tail -n 1)
bare=$build/bench/bare_window.exe
mkdir -p "$build/bench"
x86_64-w64-mingw32-g++ -std=c++20 -O2 -s -static -municode -mwindows "$here/bare_window.cpp" -o "$bare"

start_x_display
prepend_exit_trap end_wine_prefix
start_wine_prefix "$(wine_template)"
wineserver -p
wine cmd /c exit >/dev/null 2>&1

# The benchmark starts a program without arguments: one launcher for each.
launcher() {
    local file=$DISPLAY_DIR/$1
    printf '#!/bin/sh\nexec wine %q\n' "$2" >"$file"
    chmod +x "$file"
    echo "$file"
}

"$cold_start" 20 "$(launcher program "$program")" '禾木QQ头像制作' "$(launcher bare "$bare")" 'bare window' \
    "Cold start to first paint under Wine 8" 1.2

kib() { echo "$(($(stat -c %s "$1") / 1024)) KiB"; }
size=$(stat -c %s "$program")
met=$([ "$size" -le $((1024 * 1024)) ] && echo met || echo "not met")
echo "| Windows program, one file | $(kib "$program") | bare Win32 window: $(kib "$bare") | $(kib "$program") | ≤ 1 MiB | $met |"
