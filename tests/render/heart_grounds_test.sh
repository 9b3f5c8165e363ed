#!/usr/bin/env bash
# heart_grounds_test.sh RENDERER MAKER SOURCE: the heart grounds that the
# Windows program carries (resources/heart/ground-SIDE.png) are the ones the
# shared drawing makes today, and the renderer's heart at that side with
# nothing written on it is that very ground.
set -euo pipefail
renderer=$1 maker=$2 source=$3
pixels=$source/tests/x11/pixels.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for side in 640 140 100; do
    carried=$source/resources/heart/ground-$side.png
    "$maker" --ground "$side" "$work/drawn-$side.png"
    "$renderer" heart --text ' ' --size "$side" --format png -o "$work/rendered-$side.png"
    /usr/bin/python3 "$pixels" "$work/drawn-$side.png" "$carried" ||
        { echo "FAIL: ground-$side.png is not the drawing's (make-heart-picture --ground $side)"; failures=$((failures + 1)); }
    /usr/bin/python3 "$pixels" "$work/rendered-$side.png" "$carried" ||
        { echo "FAIL: the renderer's heart at $side is not ground-$side.png"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
