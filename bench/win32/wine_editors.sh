#!/usr/bin/env bash
# Keystroke to preview and save in the Windows program's editors under Wine,
# each against a bare Win32 reference. Cross-builds the benchmark into the
# folder given and prints Markdown table rows. Usage: wine_editors.sh BUILD
set -euo pipefail
build=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j2 --target qqam_win32_editors_bench >/dev/null

# Wine's own notes would bury the rows; they are shown only if the run fails.
log=$build/wine.log
"$root/tests/wine/run_in_wine.sh" "$build/qqam_win32_editors_bench.exe" 2>"$log" || {
    cat "$log" >&2
    exit 1
}
