#!/usr/bin/env bash
# download_test.sh ZIP EXE SOURCE: the Windows download, which the checksum
# file beside it matches, holds one folder with the program as built, its
# installer, a read-me in Chinese and English, the licence and the notices,
# texts that Notepad reads; the program, its
# manifest and the installer carry the version of the changelog's latest
# entry, which the Debian package carries too, and the installer asks for no
# administrator rights.
set -euo pipefail
zip=$(realpath "$1") exe=$(realpath "$2") source=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

version=$(sed -n '1s/^qq-avatar-maker (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
echo "version: $version"
folder=qq-avatar-maker-$version
setup=$folder-setup.exe

(cd "$(dirname "$zip")" && sha256sum --check --quiet "$zip.sha256") || fail "the zip's checksum file does not match it"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
python3 -m zipfile -e "$zip" "$unpacked"
entries=$(python3 -m zipfile -l "$zip" | tail -n +2 | cut -d ' ' -f 1 | sort)
expected=$(printf '%s\n' "$folder/" "$folder/"{LICENSE.txt,README.txt,THIRD-PARTY-NOTICES.txt,qq-avatar-maker.exe,"$setup"} | sort)
[ "$entries" = "$expected" ] || fail "the zip holds"$'\n'"$entries"$'\n'"not"$'\n'"$expected"
cd "$unpacked/$folder" 2>/dev/null || { fail "no folder $folder"; exit 1; }

cmp -s qq-avatar-maker.exe "$exe" || fail "the program in the zip is not the one built"
for program in qq-avatar-maker.exe "$setup"; do
    headers=$(x86_64-w64-mingw32-objdump -p "$program")
    grep -q 'file format pei-x86-64' <<<"$headers" || fail "$program: not x86-64"
    versions=$(python3 "$here/windows_files.py" version "$program")
    [ "$versions" = "$version.0 $version $version" ] || fail "$program: version, product and file versions are $versions"
done
manifest=$(python3 "$here/windows_files.py" manifest qq-avatar-maker.exe)
grep -q "name=\"QQAvatarMaker\" version=\"$version.0\"" <<<"$manifest" || fail "the program's manifest is not of version $version.0"
manifest=$(python3 "$here/windows_files.py" manifest "$setup")
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the installer asks for more than the user's rights"

# Notepad before Windows 10 takes a text without a byte order mark for the
# local code page, and one without carriage returns for a single line.
for text in README.txt THIRD-PARTY-NOTICES.txt LICENSE.txt; do
    LC_ALL=C grep -q $'[^\r]$' "$text" && fail "$text: a line ends without CR LF"
done
for text in README.txt THIRD-PARTY-NOTICES.txt; do
    [ "$(head -c 3 "$text")" = $'\xef\xbb\xbf' ] || fail "$text: no UTF-8 byte order mark"
done
sed 's/$/\r/' "$source/LICENSE" | cmp -s - LICENSE.txt || fail "LICENSE.txt is not the licence"

for words in 禾木QQ头像制作 'QQ avatar maker' "$version" "$setup" '不需要管理员权限' 'no administrator rights'; do
    grep -qF "$words" README.txt || fail "the read-me does not say $words"
done
# Each library linked into the program, by the licence it comes under.
for words in 'mingw-w64 runtime' 'Lucent Technologies' winpthreads 'Lockless Inc.' libstdc++ \
    'GCC RUNTIME LIBRARY EXCEPTION' NSIS; do
    grep -qF "$words" THIRD-PARTY-NOTICES.txt || fail "the notices do not name $words"
done

echo "$(basename "$zip"): $failures failed"
[ "$failures" -eq 0 ]
