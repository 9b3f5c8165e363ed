#!/usr/bin/env bash
# locked_folders_test.sh TESTS_EXE: the Win32 file writer's cases that need
# folders only root can make here: one that takes no new files although its
# files may be written (immutable, chattr +i), and a full disk (a 64 KiB
# tmpfs). The unit tests' exe runs them under Wine, told the folders' Windows
# names; it skips them when not told.
set -euo pipefail
tests=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }

scratch=$(mktemp -d)
locked=$scratch/locked disk=$scratch/disk
cleanup() {
    chattr -i "$locked" 2>/dev/null || true
    umount "$disk" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

mkdir "$locked" "$disk"
printf '%0300d' 0 >"$locked/longer.bmp"
printf 'old' >"$locked/shorter.bmp"
chattr +i "$locked" || { echo "this file system has no immutable folders"; exit 77; }
mount -t tmpfs -o size=64k tmpfs "$disk"
printf 'old' >"$disk/avatar.bmp"
head -c 1M /dev/zero >"$disk/filler" 2>/dev/null || true

windows() { echo "Z:${1//\//\\}"; }
QQAM_LOCKED_FOLDER=$(windows "$locked") QQAM_FULL_FOLDER=$(windows "$disk") \
    "$here/run_in_wine.sh" "$tests" --gtest_filter='PreparedFolder.*'
