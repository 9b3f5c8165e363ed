#!/usr/bin/env bash
# scale_factor_test.sh RENDERER: on a screen Qt scales by 1.25, 1.5 or 2, the
# editors' avatars are the same files as on an unscaled one. At its own size
# the renderer saves through the editor's window, as its save button does.
set -euo pipefail
renderer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failed=0
for kind in heart text; do
    for text in 爱 Ab 中国; do
        "$renderer" "$kind" --text "$text" -o "$work/unscaled.bmp"
        for factor in 1.25 1.5 2; do
            QT_SCALE_FACTOR=$factor "$renderer" "$kind" --text "$text" -o "$work/scaled.bmp"
            if ! cmp -s "$work/unscaled.bmp" "$work/scaled.bmp"; then
                echo "FAIL: the $kind avatar of '$text' differs at scale factor $factor"
                failed=1
            fi
        done
    done
done
[ "$failed" = 0 ] && echo "both avatars are the same at scale factors 1.25, 1.5 and 2"
exit "$failed"
