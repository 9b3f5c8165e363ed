#!/usr/bin/env bash
# Dragging each editor's preview out onto a window that takes drops, as a
# file manager or a chat window does, in a real X server: the drop carries
# the renderer's --size 640 avatar as image/png, pixel for pixel, and a
# 640 × 640 PNG file named as the editor proposes to save it. The file lives
# in a temporary folder of the run's own, gone once the program has ended;
# starting, the program removes such folders that ended runs left, and only
# those.
set -euo pipefail
program=$1 pointer_free=$2 renderer=$3 drop_target=$4
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/drive.sh"
start_x_session

out=$DISPLAY_DIR/out
mkdir -p "$out"
pixels() { python3 "$X11_TESTS/pixels.py" "$@"; }

# Presses on the preview at (x, y), moves past the drag distance, and once
# the drag's picture follows the pointer, onto a fresh drop target, letting
# go there once the target has seen the drag come; what it took lands in
# $out/$kind.
drag_out() {
    local kind=$1 window=$2 x=$3 y=$4 target
    mkdir -p "$out/$kind"
    "$drop_target" "$out/$kind" &
    target=$(find_window '^drop target$')
    xdotool windowmove --sync "$target" 400 300
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1 mousemove_relative -- 12 12
    wait_for 20 popup_open || fail "$kind: no drag starts from the preview"
    xdotool mousemove --window "$target" 100 100
    wait_for 20 test -e "$out/$kind/entered" || fail "$kind: the drag does not reach the target"
    xdotool mousemove_relative -- 2 2 mouseup 1
    wait_for 30 test -s "$out/$kind/urls" || fail "$kind: nothing was dropped on the target"
}

check_drop() {
    local kind=$1 name=$2 file
    grep -qx image/png "$out/$kind/formats" || fail "$kind: the drop offers no image/png"
    pixels "$out/$kind/image.png" "$out/$kind-rendered.png" || fail "$kind: the dropped image is not the renderer's"
    file=$(head -n 1 "$out/$kind/urls")
    [ "$(basename "$file")" = "$name" ] || fail "$kind: the dropped file is named $(basename "$file")"
    pixels "$file" "$out/$kind-rendered.png" || fail "$kind: the dropped file is not the 640 avatar"
}

"$renderer" heart --size 640 -o "$out/heart-rendered.png"
"$renderer" text --size 640 -o "$out/text-rendered.png"

# What runs that ended without removing their folders left, beside a
# running one's and a folder that only shares the name's start.
export TMPDIR=$DISPLAY_DIR/tmp
mkdir -p "$TMPDIR"
true &
ended=$!
wait "$ended"
sleep 600 &
running=$!
for left in "$ended-aB3dE9" "$ended" "$running-Xy7qZ1" notes; do
    mkdir "$TMPDIR/qq-avatar-maker-$left"
    echo picture >"$TMPDIR/qq-avatar-maker-$left/我的中国心.png"
done
runs_folders() { (cd "$TMPDIR" && ls -d qq-avatar-maker-* 2>/dev/null | sort | tr '\n' ' '); }

"$program" &
pid=$!
start=$(find_window '^禾木QQ头像制作$')
expected="qq-avatar-maker-$running-Xy7qZ1 qq-avatar-maker-notes "
[ "$(runs_folders)" = "$expected" ] || fail "after starting, the temporary folders are $(runs_folders)"
heart=$(open_editor "$start" heart)
drag_out heart "$heart" 80 40
check_drop heart 我的中国心.png
text=$(open_editor "$start" text)
drag_out text "$text" 38 62
check_drop text 我的Q字.png
own=$(dirname "$(head -n 1 "$out/text/urls")")
[[ "$own" = "$TMPDIR/qq-avatar-maker-$pid-"* ]] || fail "the dragged file is in $own"

close_and_expect_exit_0 "$start" "$pid"
[ ! -e "$own" ] || fail "the dragged files stay after the program ended: $(ls "$own")"
[ "$(runs_folders)" = "$expected" ] || fail "after the end, the temporary folders are $(runs_folders)"
kill "$running"
