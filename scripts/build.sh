#!/usr/bin/env bash
# Configures and builds into the folder given (default: build); further
# arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "${CI:-}" = true ] && options+=(-DQQAM_WARNINGS_AS_ERRORS=ON)
cmake -S "$root" -B "$build" "${options[@]}" "$@" >/dev/null
cmake --build "$build" -j2
