#!/usr/bin/env bash
# setup.sh [LAYER...]: installs whichever packages of the given layers of
# packages.txt are missing (build, display, tests, packaging, windows, bench),
# of every layer when none is given.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- $(sed -n 's/^\[\(.*\)\]$/\1/p' "$here/packages.txt")

# The packages under the [layer] heading, up to the next heading, but for
# those whose stand-in command is there.
layer_packages() {
    awk -v layer="[$1]" '/^\[/ { inside = ($1 == layer); next } inside && !/^\s*(#|$)/ { print }' \
        "$here/packages.txt" |
        while read -r package unless command; do
            [ "$unless" = unless ] && command -v "$command" >/dev/null && continue
            echo "$package"
        done
}

for layer in "$@"; do
    grep -q "^\[$layer\]" "$here/packages.txt" || { echo "no layer [$layer] in packages.txt" >&2; exit 2; }
done
wanted=()
for layer in "$@"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(layer_packages "$layer")
done
missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
