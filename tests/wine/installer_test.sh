#!/usr/bin/env bash
# installer_test.sh ZIP: the installer of the Windows download, run silently
# in a fresh Wine prefix, puts the program and its texts under
# %LOCALAPPDATA%\Programs, a Start-menu shortcut to the program with its icon,
# and the entry under installed programs with the download's version.
# Installing again over it changes nothing. While the program runs, its
# uninstaller removes nothing; once it has ended, the uninstaller, run as the
# entry says, leaves the prefix's files as they were, the program's temporary
# folder gone too, and no key that names the program.
set -euo pipefail
zip=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
source "$here/wine_prefix.sh"
start_x_session
prepend_exit_trap end_wine_prefix
start_wine_prefix "$(wine_template)"

readonly PRODUCT=禾木QQ头像制作 PUBLISHER=禾木
readonly UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\qq-avatar-maker'
readonly INSTALLED='LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt qq-avatar-maker.exe uninstall.exe'

python3 -m zipfile -e "$zip" "$DISPLAY_DIR/download"
download=$(echo "$DISPLAY_DIR"/download/qq-avatar-maker-*)
version=${download##*/qq-avatar-maker-}
echo "version: $version"

# A folder of the Windows user's profile, as Windows names it.
profile_folder() { wine cmd /d /c "echo %$1%" | tr -d '\r'; }
# Names only: Wine rewrites some of its own files as it runs.
prefix_files() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
# The registry reaches its files when the server ends.
registry_naming_program() { wineserver -w && grep -il 'qq-avatar-maker' "$WINEPREFIX"/*.reg; }

# Runs a Windows program and expects the exit code given.
expect_exit() {
    local expected=$1 status=0
    shift
    wine "$@" || status=$?
    [ "$status" -eq "$expected" ] || fail "$* ended with $status"
}

registry_naming_program && fail "the fresh prefix's registry names the program"
files_before=$(prefix_files)
expect_exit 0 "$download/qq-avatar-maker-$version-setup.exe" /S

folder="$(profile_folder LOCALAPPDATA)\\Programs\\qq-avatar-maker"
program="$folder\\qq-avatar-maker.exe"
installed=$(winepath -u "$folder")
echo "installed in $folder"
[ "$(ls "$installed" | tr '\n' ' ')" = "$INSTALLED " ] || fail "installed: $(ls "$installed")"
cmp -s "$installed/qq-avatar-maker.exe" "$download/qq-avatar-maker.exe" || fail "the installed program is not the download's"
manifest=$(python3 "$here/windows_files.py" manifest "$installed/uninstall.exe")
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the uninstaller asks for more than the user's rights"

shortcut="$(winepath -u "$(profile_folder APPDATA)")/Microsoft/Windows/Start Menu/Programs/$PRODUCT.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry $PRODUCT"
link=$(python3 "$here/windows_files.py" shortcut "$shortcut")
echo "shortcut:"$'\n'"$link"
[ "$link" = "$program"$'\n'"$folder"$'\n'"$program,0" ] || fail "the shortcut is not to $program with its icon"

# The exported key is UTF-16, its strings' backslashes and quotes escaped.
wine reg export "$UNINSTALL_KEY" "$DISPLAY_DIR/entry.reg" /y >/dev/null || fail "no key $UNINSTALL_KEY"
entry=$(iconv -f UTF-16 -t UTF-8 "$DISPLAY_DIR/entry.reg" | tr -d '\r')
reg_string() { printf '"%s"="%s"' "$1" "$(sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' <<<"$2")"; }
for pair in "DisplayName=$PRODUCT" "DisplayVersion=$version" "Publisher=$PUBLISHER" "DisplayIcon=$program,0" \
    "InstallLocation=$folder" "UninstallString=\"$folder\\uninstall.exe\"" \
    "QuietUninstallString=\"$folder\\uninstall.exe\" /S"; do
    grep -qxF "$(reg_string "${pair%%=*}" "${pair#*=}")" <<<"$entry" || fail "the entry lacks ${pair%%=*} = ${pair#*=}"
done

# The shortcut's bytes hold its target's times, which a new install changes.
installed_state() {
    listing "$installed" && python3 "$here/windows_files.py" shortcut "$shortcut" && wine reg query "$UNINSTALL_KEY"
}
state=$(installed_state)
expect_exit 0 "$download/qq-avatar-maker-$version-setup.exe" /S
[ "$(installed_state)" = "$state" ] || fail "installing again changed"$'\n'"$state"$'\n'"into"$'\n'"$(installed_state)"

# Run in place (_?=), the uninstaller returns its own exit code: 2, aborted.
wine "$installed/qq-avatar-maker.exe" &
program_pid=$!
window=$(find_window '^禾木QQ头像制作$')
expect_exit 2 "$installed/uninstall.exe" /S "_?=$folder"
[ "$(installed_state)" = "$state" ] || fail "uninstalling while the program runs changed"$'\n'"$(installed_state)"
close_and_expect_exit_0 "$window" "$program_pid"

# A run that ended without removing its dragged files left them in the
# program's temporary folder, which uninstalling removes with the rest.
leftover="$(winepath -u "$(profile_folder TEMP)")/qq-avatar-maker/4194000"
mkdir -p "$leftover" && echo picture >"$leftover/我的中国心.png"

# The uninstaller hands over to a copy of itself and returns at once; the
# server ends only after that copy and whatever it started.
uninstall=$(sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \/S"$/\1/p' <<<"$entry" | sed 's/\\\\/\\/g')
expect_exit 0 "$uninstall" /S
if named=$(registry_naming_program); then
    fail "after uninstalling, the registry names the program in $named"
fi
left=$(diff <(echo "$files_before") <(prefix_files)) || fail "after uninstalling, the files differ:"$'\n'"$left"
echo "installed, checked and uninstalled without a trace"
