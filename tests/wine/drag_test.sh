#!/usr/bin/env bash
# drag_test.sh EXE DROP_TARGET: the heart editor's preview dragged out under
# Wine onto a window of another program that takes drops through OLE (the
# tests' own drop target): the drop carries the PNG and the file (CF_HDROP),
# the same 640 × 640 heart.
set -euo pipefail
program=$1 drop_target=$2
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
source "$here/wine_prefix.sh"
start_x_session

png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print(*struct.unpack(">II", d[16:24]))' "$1"; }

start_wine_prefix "$(wine_template)"
prepend_exit_trap end_wine_prefix
dropped=$DISPLAY_DIR/dropped
WORK=$DISPLAY_DIR/work
mkdir -p "$dropped" "$WORK"

(cd "$WORK" && exec wine "$program") &
program_pid=$!
start=$(find_window '^禾木QQ头像制作$')
click "$start" 20 64 100 25
heart=$(find_window '^我的中国心$')

wine "$drop_target" "$(windows_path "$dropped")" &
target_pid=$!
target=$(find_window '^drop target$')
xdotool windowmove --sync "$target" 400 300

xdotool mousemove --window "$heart" 92 52 mousedown 1 mousemove_relative -- 12 12
sleep 1
xdotool mousemove --window "$target" 100 100
wait_for 20 test -e "$dropped/entered" || fail "the drag does not reach the drop target"
xdotool mousemove_relative -- 2 2 mouseup 1
wait_for 30 test -s "$dropped/files" || fail "nothing was dropped on the target"
wait "$target_pid" || fail "the drop target did not end after the drop"

[ "$(png_size "$dropped/image.png")" = "640 640" ] || fail "the dropped PNG is $(png_size "$dropped/image.png")"
[ "$(png_size "$dropped/dropped.png")" = "640 640" ] || fail "the dropped file is no 640 × 640 PNG"
cmp -s "$dropped/image.png" "$dropped/dropped.png" || fail "the dropped file is not the dropped PNG"
python3 "$X11_TESTS/pixels.py" "$dropped/image.png" "$here/../../resources/heart/ground-640.png" --outside 256 288 ||
    fail "the dropped picture is not the 640 heart"
echo "dropped file: $(cat "$dropped/files")"
close_and_expect_exit_0 "$start" "$program_pid"
