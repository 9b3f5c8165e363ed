#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows program into the folder
# given (default: build-windows) and makes its download: a zip with the
# program, its installer, a read-me, the licence and the notices of what is
# linked in, and its checksum beside it. Prints the zip's path last. Further
# arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
shift || true
"$root/scripts/build-windows.sh" "$build" "$@" >/dev/null
cat "$build/windows-download.path"
