#!/usr/bin/env bash
# planted_libraries_test.sh EXE PLANTED_DLL PROBE: a library planted beside
# the program, under the name of each DLL it imports that is not one of
# Windows' known DLLs, is never loaded, while the program opens the heart
# editor, saves through the file dialog and answers a screen reader. Wine is
# made to look for these names as Windows looks for a DLL that is not a known
# DLL: beside the program first ("n,b"); the probe shows that it then does.
set -euo pipefail
program=$1 planted=$2 probe=$3
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
source "$here/wine_prefix.sh"
start_x_session

# Windows 10 and 11 load their known DLLs (HKLM\System\CurrentControlSet\
# Control\Session Manager\KnownDLLs) from the system folder only, whoever
# asks: a file of their names beside a program is never taken. Wine keeps no
# such list; its own libraries then take a planted ole32 whatever the program
# does, so these are left out here as Windows leaves them out.
readonly KNOWN_DLLS='^(kernel32|user32|gdi32|advapi32|msvcrt|comdlg32|shell32|ole32|oleaut32|combase|shlwapi|shcore|imm32|msctf|rpcrt4|sechost|ws2_32|api-ms-win-.*)$'
imports=$( (x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p'
    /usr/bin/python3 "$here/delay_imports.py" "$program" | tr ' ' '\n') | sed 's/\.dll$//I' | tr 'A-Z' 'a-z' | sort -u)
names=$(grep -Ev "$KNOWN_DLLS" <<<"$imports" | xargs)
echo "planted: $names"
[ -n "$names" ] || fail "no imports to plant found"

# Beside a copy of the program, and beside the probe in a folder of its own.
app=$DISPLAY_DIR/app control=$DISPLAY_DIR/control out=$DISPLAY_DIR/out
mkdir -p "$app" "$control" "$out"
cp "$program" "$app/qq-avatar-maker.exe"
cp "$probe" "$control/planting_probe.exe"
for name in $names; do
    cp "$planted" "$app/$name.dll"
    cp "$planted" "$control/$name.dll"
done

start_wine_prefix "$(wine_template)"
prepend_exit_trap end_wine_prefix
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;${names// /,}=n,b"

# Loaded by their bare names before a search is limited, every planted file is taken.
wine "$control/planting_probe.exe" load $(printf '%s.dll ' $names) || fail "the probe did not run"
for name in $names; do
    [ -e "$control/$name.dll.loaded" ] || fail "Wine did not look beside the probe for $name.dll: the test shows nothing"
done

# A library that was loaded says so, however the run ends.
planted_loaded() { find "$app" -name '*.loaded' -printf '%f\n' | sed 's/\.loaded$//' | xargs; }
prepend_exit_trap 'loaded=$(planted_loaded); [ -z "$loaded" ] || echo "FAIL: planted libraries were loaded: $loaded" >&2'

WORK=$DISPLAY_DIR/work
mkdir -p "$WORK"
(cd "$WORK" && exec wine "$app/qq-avatar-maker.exe") &
program_pid=$!
start=$(find_window '^禾木QQ头像制作$')
click "$start" 20 64 100 25
heart=$(find_window '^我的中国心$')
save_as "$heart" 125 22 64 25 '^我的中国心:' "$out/heart.bmp"
[ "$(bmp "$out/heart.bmp" size)" = "40 40 24" ] || fail "the saved heart is $(bmp "$out/heart.bmp" size)"
wine "$control/planting_probe.exe" accessible 我的中国心 || fail "the heart editor did not answer a screen reader"
close_and_expect_exit_0 "$start" "$program_pid"

[ -z "$(planted_loaded)" ] || exit 1
