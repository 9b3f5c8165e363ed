#!/usr/bin/env bash
# The Debian package, unpacked but not installed, holds the program, a valid
# desktop entry that names it and its icons, a manual page for every program,
# the server's systemd unit, the copyright file and the changelog, and depends
# on Qt, libmicrohttpd and the fonts.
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

# Menus search these, in the language the user types.
grep -q '^Keywords=.*avatar.*头像' "$entry" 2>/dev/null || fail "desktop entry lacks English and Chinese Keywords"

program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry" 2>/dev/null)
[ -x "$root/usr/bin/$program" ] || fail "Exec=$program is not an executable in usr/bin"

icon=$(sed -n 's/^Icon=//p' "$entry" 2>/dev/null)
for size in 16 32 48; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "no ${size}x${size} PNG for Icon=$icon"
done

version=$(dpkg-deb -f "$deb" Version)
package_name=$(dpkg-deb -f "$deb" Package)
doc=$root/usr/share/doc/$package_name

# gzip -9n: best compression, and no name or time stamp in the header (file
# would show them first), so rebuilding gives the same bytes.
reproducible_gzip() {
    file -b "$1" 2>/dev/null | grep -q '^gzip compressed data, max compression,'
}

for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    page=$root/usr/share/man/man1/$name.1.gz
    reproducible_gzip "$page" || fail "$name: no manual page gzip'd with -9n at ${page#"$root"}"
    zcat "$page" 2>/dev/null | grep -qi "^\.TH \"\?$name\"\? 1 " || fail "$name: its manual page is not $name(1)"
    zcat "$page" 2>/dev/null | head -n 1 | grep -qF "qq-avatar-maker $version\"" ||
        fail "$name: its manual page does not name version $version"
    # Bound at start and relocations read-only afterwards, as Debian hardens programs.
    readelf -d "$program" | grep -q 'FLAGS.*BIND_NOW' || fail "$name: not linked with -z now"
    readelf -lW "$program" | grep -q GNU_RELRO || fail "$name: not linked with -z relro"
done

# A native package's changelog is Debian's own format, its first entry the package's version.
reproducible_gzip "$doc/changelog.gz" || fail "no changelog.gz gzip'd with -9n"
first=$(zcat "$doc/changelog.gz" 2>/dev/null | head -n 1) || true
[[ $first == "$package_name ($version) "* ]] || fail "changelog starts '$first', not with $package_name ($version)"

# Machine-readable, and naming each licence that the program or what it uses comes under.
copyright=$doc/copyright
head -n 1 "$copyright" 2>/dev/null | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"
words=$(tr -s ' \n' '  ' 2>/dev/null <"$copyright") || true
for licence in 'License: Expat' 'Arphic Public License' 'Apache License 2.0' 'GNU General Public License version 3' \
    'GNU Lesser General Public License version 3'; do
    [[ $words == *"$licence"* ]] || fail "copyright does not name $licence"
done

# The server's unit: accepted by systemd-analyze without a word, sandboxed,
# and left disabled (no maintainer script enables it).
unit=$root/lib/systemd/system/qq-avatar-server.service
if [ -f "$unit" ]; then
    # Checked against the unpacked program, which is not installed here.
    sed "s|/usr/bin/qq-avatar-server|$root/usr/bin/qq-avatar-server|" "$unit" >"$scratch/qq-avatar-server.service"
    report=$(systemd-analyze verify --man=no "$scratch/qq-avatar-server.service" 2>&1) ||
        fail "systemd-analyze verify failed: $report"
    [ -z "$report" ] || fail "systemd-analyze verify: $report"
    for setting in DynamicUser=yes ProtectSystem=strict NoNewPrivileges=yes 'MemoryMax=[0-9]'; do
        grep -q "^$setting" "$unit" || fail "the unit lacks $setting"
    done
    dpkg-deb -e "$deb" "$scratch/control"
    ! grep -qs 'systemctl\|deb-systemd' "$scratch"/control/{preinst,postinst} || fail "a maintainer script starts the unit"
else
    fail "no systemd unit for qq-avatar-server"
fi

# libqt6gui6 also ships the plugins for the embedded pictures and for X;
# libmicrohttpd12 serves HTTP for qq-avatar-server.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libmicrohttpd12 fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei; do
    [[ ", $depends," =~ ,\ ${package}[\ ,] ]] || fail "Depends lacks $package: $depends"
done

echo "$(basename "$deb"): $failures failed"
[ "$failures" -eq 0 ]
