#!/usr/bin/env bash
# Installs what is missing, builds into the folder given (default: build), makes
# the Debian package and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/setup.sh" build packaging
"$root/scripts/build.sh" "$build"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
ls "$build"/package/*.deb
