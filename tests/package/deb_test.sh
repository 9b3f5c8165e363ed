#!/usr/bin/env bash
# The Debian package, unpacked but not installed, holds the program, a valid
# desktop entry that names it and its icons, and depends on Qt and the fonts.
# Takes a .deb, or a build folder to make one from.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [[ $1 == *.deb ]]; then
    deb=$1
else
    cpack --config "$1/CPackConfig.cmake" -B "$scratch/out" >/dev/null
    deb=$(echo "$scratch"/out/*.deb)
fi
root=$scratch/root
dpkg-deb -x "$deb" "$root"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

entry=$root/usr/share/applications/qq-avatar-maker.desktop
if [ -f "$entry" ]; then
    # Hints count too: a menu may drop an entry over any of them.
    report=$(desktop-file-validate "$entry" 2>&1) || true
    [ -z "$report" ] || fail "desktop entry: $report"
else
    fail "no desktop entry"
fi

program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" 2>/dev/null)
[ -x "$root/usr/bin/$program" ] || fail "Exec=$program is not an executable in usr/bin"

icon=$(sed -n 's/^Icon=//p' "$entry" 2>/dev/null)
for size in 16 32 48; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "no ${size}x${size} PNG for Icon=$icon"
done

# libqt6gui6 also ships the plugins for the embedded pictures and for X.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei; do
    [[ ", $depends," =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

echo "$(basename "$deb"): $failures failed"
[ "$failures" -eq 0 ]
