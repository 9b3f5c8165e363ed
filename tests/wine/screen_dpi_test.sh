#!/usr/bin/env bash
# screen_dpi_test.sh UNIT_TESTS_EXE: the avatars saved on a screen scaled to
# 200 % are the same files, pixel for pixel, as on an unscaled one: the
# program asks Windows not to scale it, and snapshots are drawn at the
# controls' own size.
set -euo pipefail
exe=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

snapshots_at() {
    local dpi=$1
    mkdir "$work/$dpi"
    QQAM_WINE_DPI=$dpi QQAM_SNAPSHOT_FOLDER="Z:${work//\//\\}\\$dpi" \
        "$here/run_in_wine.sh" "$exe" --gtest_filter=Snapshot.KeepsTheAvatarsSizeAtTheScreensDpi
    # Without this the comparison would pass on a harness that scales nothing.
    [ "$(cat "$work/$dpi/screen_dpi")" = "$dpi" ] || { echo "FAIL: the screen is not at $dpi DPI" >&2; exit 1; }
}

snapshots_at 96
snapshots_at 192
status=0
for avatar in heart.bmp text.bmp; do
    cmp "$work/96/$avatar" "$work/192/$avatar" || { echo "FAIL: $avatar differs at 192 DPI" >&2; status=1; }
done
exit "$status"
