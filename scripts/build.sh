#!/usr/bin/env bash
# build.sh [FOLDER [CMAKE_OPTION...] [-- TARGET...]]: configures and builds
# into the folder (default: build), only the targets named after -- if any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ "${CI:-}" = true ] && options+=(-DQQAM_WARNINGS_AS_ERRORS=ON)
# A new folder leaves the tests out unless asked (./scripts/test.sh asks); a
# folder already set up keeps its settings.
[ -f "$build/CMakeCache.txt" ] || options+=(-DQQAM_BUILD_TESTS=OFF)
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = -- ]; then
        shift
        targets=(--target "$@")
        break
    fi
    options+=("$1")
    shift
done
cmake -S "$root" -B "$build" "${options[@]}" >/dev/null
cmake --build "$build" -j2 "${targets[@]}"
