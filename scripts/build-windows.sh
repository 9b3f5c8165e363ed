#!/usr/bin/env bash
# Cross-builds the Windows program into the folder given (default:
# build-windows) and prints the program's full path last. Further arguments go
# to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" windows
build=$(realpath -m "${1:-$root/build-windows}")
shift || true
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake")
[ "${CI:-}" = true ] && options+=(-DQQAM_WARNINGS_AS_ERRORS=ON)
cmake -S "$root" -B "$build" "${options[@]}" "$@" >/dev/null
cmake --build "$build" -j2 >&2
echo "$build/frame/qq-avatar-maker.exe"
