#!/usr/bin/env bash
# lintian, Debian's own check of a package, finds no error in the package;
# everything else it finds is shown for whoever reads the test's output.
# Takes a .deb, or a build folder to make one from.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [[ $1 == *.deb ]]; then
    deb=$1
else
    cpack --config "$1/CPackConfig.cmake" -B "$scratch" >/dev/null
    deb=$(echo "$scratch"/*.deb)
fi

# CI runs the tests as root, which lintian accepts only when told.
lintian --allow-root --fail-on error --display-info "$deb"
echo "$(basename "$deb"): lintian found no error"
