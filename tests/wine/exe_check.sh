#!/usr/bin/env bash
# exe_check.sh EXE: the Windows program is one file that runs on a bare
# Windows: a 64-bit GUI program importing only DLLs that ship with Windows,
# carrying its icon, its version and a manifest that asks for Common
# Controls 6, and staying small.
set -euo pipefail
exe=$1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The C runtime may be msvcrt or the universal CRT's API sets; the C++ and
# thread runtimes of mingw must be linked in, not imported.
readonly SYSTEM_DLLS='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|oleacc|advapi32|uxtheme|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'
# The only DLLs loaded before the program limits the library search to the
# system folder: Windows' own core, known DLLs on every version, which the
# loader never looks for beside the program. All others load on first use.
readonly LOADED_AT_START='^(kernel32|user32|gdi32|advapi32|msvcrt|api-ms-win-crt-[a-z0-9-]+)\.dll$'
# Under 1 MiB. Any use of std::filesystem or of the iostreams links in
# libstdc++'s locales, which alone take more than half of that.
readonly MAX_BYTES=$((1024 * 1024))

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "not an x86-64 program"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a GUI program"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "imports:" $imports
[ -n "$imports" ] || fail "no imports found"
for dll in $imports; do
    grep -Eqi "$SYSTEM_DLLS" <<<"$dll" || fail "imports $dll, which Windows does not ship"
    grep -Eqi "$LOADED_AT_START" <<<"$dll" || fail "imports $dll, which a file beside the program could stand in for"
done

# DLLs loaded on first use appear in no import table the headers list.
delayed=$(/usr/bin/python3 "$(dirname "$0")/delay_imports.py" "$exe")
echo "loaded on first use:" $delayed
for dll in $delayed; do
    grep -Eqi "$SYSTEM_DLLS" <<<"$dll" || fail "loads $dll on first use, which Windows does not ship"
done

resources=$(mktemp -d)
trap 'rm -rf "$resources"' EXIT
# Icon groups come out as .ico files; other resources as they are stored only
# with --raw. wrestool succeeds when it finds nothing, so the file must hold something.
extract() {
    local file=$resources/$1
    shift
    wrestool -x "$@" "$exe" >"$file" 2>/dev/null && [ -s "$file" ]
}

# Icon group 129 in Chinese (PRC), seven uncompressed images.
if extract icon.ico --type=14 --name=129 --language=2052; then
    images=$(icotool -l "$resources/icon.ico" | sed 's/ --palette-size=[0-9]*//')
    expected=$(for image in "1 32 4" "2 16 4" "3 32 8" "4 16 8" "5 48 32" "6 32 32" "7 16 32"; do
        set -- $image
        echo "--icon --index=$1 --width=$2 --height=$2 --bit-depth=$3"
    done)
    [ "$images" = "$expected" ] || fail "icon images are"$'\n'"$images"
    ! LC_ALL=C grep -q $'\x89PNG' "$resources/icon.ico" || fail "an icon image is PNG-compressed"
else
    fail "no icon group 129 in language 2052"
fi

# Version texts are UTF-16, each key followed by its value after some padding.
names_product() {
    python3 - "$1" <<'PYTHON'
import re, sys
text = open(sys.argv[1], "rb").read().decode("utf-16-le", errors="replace")
sys.exit(0 if re.search("ProductName\x00+禾木QQ头像制作\x00", text) else 1)
PYTHON
}
if extract version --raw --type=16; then
    names_product "$resources/version" || fail "the version resource names no product 禾木QQ头像制作"
else
    fail "no version resource"
fi

if extract manifest --raw --type=24; then
    tr -s ' \n' ' ' <"$resources/manifest" |
        grep -Eq 'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"' ||
        fail "the manifest asks for no Common Controls 6"
else
    fail "no manifest"
fi

size=$(stat -c %s "$exe")
echo "size: $size bytes ($((size / 1024)) KiB)"
[ "$size" -le "$MAX_BYTES" ] || fail "$size bytes, above 1 MiB"

[ "$failures" -eq 0 ]
