#!/usr/bin/env bash
# as_a_user_test.sh TESTS_EXE: the Win32 file writer's tests run under Wine by
# an account without privileges (nobody), in a Wine prefix of its own, as a
# Windows user saves: files in folders deeper than MAX_PATH, refused names,
# failed saves told in a box, and a folder whose files the user may write
# but which takes no new files from them, made by plain permissions here
# rather than root's immutable flag.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "needs root to act as another account"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
user=nobody
group=$(id -gn "$user")

# The account may not read the build folder, which may lie in root's home:
# it gets its own copies of the exe and of the scripts that run it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/tests" "$work/scripts" "$work/home" "$work/locked"
cp -r "$here" "$here/../x11" "$work/tests/"
cp "$here/../../scripts/x_display.sh" "$work/scripts/"
cp "$1" "$work/tests.exe"
chown "$user:$group" "$work/home"

# The folder stays root's; the files in it are the user's.
printf '%0300d' 0 >"$work/locked/longer.bmp"
printf 'old' >"$work/locked/shorter.bmp"
chown "$user:$group" "$work/locked/"*.bmp

as_user() {
    setpriv --reuid="$user" --regid="$group" --clear-groups \
        env -i PATH="$PATH" HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" LANG=C.UTF-8 "$@"
}
# Nothing of root's may reach the account's processes.
[ "$(as_user id -u)" -ne 0 ] || { echo "FAIL: still root" >&2; exit 1; }
as_user test ! -w "$work/locked" || { echo "FAIL: the user may add files to the locked folder" >&2; exit 1; }

as_user QQAM_LOCKED_FOLDER="Z:${work//\//\\}\\locked" "$work/tests/wine/run_in_wine.sh" "$work/tests.exe" \
    --gtest_filter='FileWriter.*:Targets/RefusedTargets.*:*FailedSaves.*:PreparedFolder.ThatTakesNoNewFiles*'
