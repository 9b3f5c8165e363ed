#!/usr/bin/env bash
# The preview's menu of both editors of the Windows program under Wine, read
# from the X side as another program would: a right click on the preview,
# 复制 and 复制 640 × 640 put image/bmp and image/png on X's clipboard (the
# first the very picture the save button writes), Shift+F10 opens the same
# menu, and 另存为… saves a 640 × 640 PNG under the name it proposes; the
# heart's ground at that size is the one the renderer draws.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

out=$DISPLAY_DIR/out
mkdir "$out"

targets() { xclip -selection clipboard -t TARGETS -o 2>/dev/null; }
offers_images() { targets | grep -qx image/png && targets | grep -qx image/bmp; }
clipboard_as() { xclip -selection clipboard -t "$1" -o >"$2"; }
# The clipboard of X, emptied between the copies, so that each check sees the newest.
clear_clipboard() { printf '' | xclip -selection clipboard; wait_for 20 bash -c '! xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx image/png'; }

png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print(*struct.unpack(">II", d[16:24]))' "$1"; }

# Opens the menu with the button or the keys and takes the item by its place.
take_item() {
    local window=$1 x=$2 y=$3 downs=$4
    if [ "$x" = keys ]; then
        xdotool key shift+F10
    else
        xdotool mousemove --window "$window" "$x" "$y" click 3
    fi
    wait_for 20 popup_open || fail "the preview's menu does not open"
    xdotool key --delay 30 $(printf 'Down %.0s' $(seq 1 "$downs")) Return
    wait_for 20 popup_closed || fail "the preview's menu stays open"
}

# 复制 gives the saved BMP's pixels; 复制 640 × 640 a 640 × 640 picture in both formats.
check_copies() {
    local window=$1 x=$2 y=$3 side=$4 saved=$5 name=$6
    clear_clipboard
    take_item "$window" "$x" "$y" 1
    wait_for 20 offers_images || fail "$name: 复制 offers no image ($(targets | tr '\n' ' '))"
    clipboard_as image/bmp "$out/$name-copy.bmp"
    clipboard_as image/png "$out/$name-copy.png"
    [ "$(bmp "$out/$name-copy.bmp" size)" = "$side $side 24" ] || fail "$name: copy is $(bmp "$out/$name-copy.bmp" size)"
    cmp -s <(tail -c $((side * ((side * 3 + 3) / 4 * 4))) "$out/$name-copy.bmp") \
           <(tail -c $((side * ((side * 3 + 3) / 4 * 4))) "$saved") || fail "$name: the copy's pixels are not the saved BMP's"
    [ "$(png_size "$out/$name-copy.png")" = "$side $side" ] || fail "$name: copied PNG is $(png_size "$out/$name-copy.png")"

    clear_clipboard
    take_item "$window" keys - 2
    wait_for 20 offers_images || fail "$name: 复制 640 × 640 offers no image"
    clipboard_as image/bmp "$out/$name-640.bmp"
    clipboard_as image/png "$out/$name-640.png"
    [ "$(bmp "$out/$name-640.bmp" size)" = "640 640 24" ] || fail "$name: 640 copy is $(bmp "$out/$name-640.bmp" size)"
    [ "$(png_size "$out/$name-640.png")" = "640 640" ] || fail "$name: 640 PNG is $(png_size "$out/$name-640.png")"
}

# 另存为… proposes the editor's name with .png in the chosen folder; the
# first type, PNG 640 × 640, is selected.
check_save_as() {
    local window=$1 x=$2 y=$3 title=$4 file=$5 dialog
    take_item "$window" "$x" "$y" 3
    dialog=$(find_active_window "$title")
    xdotool type --delay 20 "$(windows_path "$file")"
    xdotool key Return
    wait_hidden "$dialog"
    wait_for 20 test -s "$file" || fail "$file was not written"
    [ "$(png_size "$file")" = "640 640" ] || fail "$file is $(png_size "$file")"
}

start_program "$program"
start=$(find_window '^禾木QQ头像制作$')

click "$start" 20 64 100 25
heart=$(find_window '^我的中国心$')
save_as "$heart" 125 22 64 25 '^我的中国心:' "$out/heart.bmp"
check_copies "$heart" 92 52 40 "$out/heart.bmp" heart
check_save_as "$heart" 92 52 '^另存为' "$out/heart 640.png"
# The heart's ground at 640 is the renderer's drawing, not the picture
# enlarged: outside the character's place (its label from 16, 18 in the
# 40-pixel preview), the copy and the save are the drawn ground.
for file in "$out/heart-640.png" "$out/heart 640.png"; do
    python3 "$X11_TESTS/pixels.py" "$file" "$here/../../resources/heart/ground-640.png" --outside 256 288 ||
        fail "$file: the heart's ground is not the drawn one"
done

click "$start" 128 64 100 25
text=$(find_window '^禾木Q字$')
save_as "$text" 8 96 50 24 '^禾木作品' "$out/text.bmp"
check_copies "$text" 38 62 45 "$out/text.bmp" text
check_save_as "$text" 38 62 '^另存为' "$out/text 640.png"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
