#!/usr/bin/env bash
# screen_dpi_test.sh UNIT_TESTS_EXE: on a screen at 96, 120, 144 and 192 DPI
# each window is built at the screen's DPI, with every control at its
# described rectangle scaled and its text unclipped, the colour drop-down laid
# out as its grid and left without remnants, and the avatars saved are
# the same files, byte for byte, as at 96 DPI: snapshots are drawn at the
# controls' 96-DPI layout.
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

at_dpi() {
    local dpi=$1
    mkdir "$work/$dpi"
    QQAM_WINE_DPI=$dpi QQAM_SNAPSHOT_FOLDER="Z:${work//\//\\}\\$dpi" "$here/run_in_wine.sh" "$exe" \
        --gtest_filter='Snapshot.KeepsTheAvatarsSizeAtTheScreensDpi:ScreenScale.*:ClientArea.*:ColourDropDown.*'
    # Without this the comparison would pass on a harness that scales nothing.
    [ "$(cat "$work/$dpi/screen_dpi")" = "$dpi" ] || { echo "FAIL: the screen is not at $dpi DPI" >&2; exit 1; }
}

status=0
for dpi in 96 120 144 192; do
    at_dpi "$dpi"
    for avatar in heart.bmp text.bmp; do
        cmp "$work/96/$avatar" "$work/$dpi/$avatar" || { echo "FAIL: $avatar differs at $dpi DPI" >&2; status=1; }
    done
done
exit "$status"
