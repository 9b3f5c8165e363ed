#!/usr/bin/env bash
# Each editor's preview as a person uses it in a real X server: a right click
# on the preview (on the character lying on it, too) opens the menu; 复制
# puts on the clipboard, as another X client reads it, the picture that the
# save button writes, and 复制 640 × 640 the renderer's --size 640 avatar,
# pixel for pixel; 另存为… proposes the editor's name in the pictures folder
# on the first save of the run and the folder last used after it, and writes
# a 640 × 640 PNG; the menu key and Shift+F10 open the menu too.
set -euo pipefail
program=$1 pointer_free=$2 renderer=$3
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/drive.sh"
start_x_session

out=$DISPLAY_DIR/out
mkdir -p "$out" "$HOME/Pictures"
# The pictures folder as XDG names it.
mkdir -p "$HOME/.config"
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' >"$HOME/.config/user-dirs.dirs"

pixels() { python3 "$X11_TESTS/pixels.py" "$@"; }

# The clipboard's image/png, once it is a square of the given side.
clipboard_png_of_side() {
    xclip -selection clipboard -t image/png -o >"$2" 2>/dev/null &&
        [ "$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(); print(*struct.unpack(">II", d[16:24]))' "$2")" = "$1 $1" ]
}

wait_clipboard() {
    wait_for 20 clipboard_png_of_side "$1" "$2" || fail "the clipboard holds no ${1}x$1 image/png"
    xclip -selection clipboard -t TARGETS -o | grep -qx image/png || fail "the clipboard offers no image/png"
}

# Takes the item of the open menu reached with Down pressed `downs` times
# from where it opened.
take_item() {
    wait_for 20 popup_open || fail "no menu opens on the preview"
    xdotool key $(yes Down | head -n "$1") Return
    wait_for 20 popup_closed || fail "the menu stays open"
}

# Opens the preview's menu with a right click at (x, y) and takes an item.
menu_item() {
    xdotool mousemove --window "$1" "$2" "$3" click 3
    take_item "$4"
}

# Accepts what a file dialog proposes; the file it names must then appear.
accept_proposal() {
    local dialog
    dialog=$(find_active_window "$1")
    xdotool key Return
    wait_hidden "$dialog"
    wait_for 20 test -f "$2" || fail "$2 was not written: the dialog proposed another file"
}

is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }

# 复制 is the picture the save button wrote; 复制 640 × 640 the renderer's.
check_copies() {
    local kind=$1 window=$2 x=$3 y=$4 saved=$5 side
    side=$(bmp "$saved" size | cut -d' ' -f1)
    menu_item "$window" "$x" "$y" 1
    wait_clipboard "$side" "$out/$kind-copy.png"
    pixels "$out/$kind-copy.png" "$saved" || fail "$kind: 复制 is not the saved picture"
    menu_item "$window" "$x" "$y" 2
    wait_clipboard 640 "$out/$kind-640.png"
    pixels "$out/$kind-640.png" "$out/$kind-rendered.png" || fail "$kind: 复制 640 × 640 is not the renderer's"
}

"$renderer" heart --text l --size 640 -o "$out/heart-rendered.png"
"$renderer" text --size 640 -o "$out/text-rendered.png"

"$program" &
pid=$!
start=$(find_window '^禾木QQ头像制作$')
heart=$(open_editor "$start" heart)
type_over "$heart" l
text=$(open_editor "$start" text)

# The first save of the run proposes the pictures folder.
click "$heart" 125 22 64 25
accept_proposal '^我的中国心:' "$HOME/Pictures/我的中国心.bmp"
# Right clicks on the character lying on the heart, and on the text preview.
check_copies heart "$heart" 92 52 "$HOME/Pictures/我的中国心.bmp"
save_as "$text" 8 96 50 24 '^禾木作品' "$out/text.bmp"
check_copies text "$text" 38 62 "$out/text.bmp"

# Later saves propose the folder last used, with the editor's name as PNG at 640.
menu_item "$heart" 80 40 3
accept_proposal '^另存为$' "$out/我的中国心.png"
is_png "$out/我的中国心.png" || fail "另存为… wrote no PNG"
pixels "$out/我的中国心.png" "$out/heart-rendered.png" || fail "另存为… did not save the 640 avatar"
# From the keyboard: Shift+F10, and the menu key, wherever the focus is;
# the menu opens on its first item.
click "$text" 18 16 10 10
press_keys "$text" shift+F10
take_item 2
accept_proposal '^另存为$' "$out/我的Q字.png"
pixels "$out/我的Q字.png" "$out/text-rendered.png" || fail "另存为… did not save the 640 text avatar"
click "$heart" 95 80 10 10
press_keys "$heart" Menu
take_item 0
wait_clipboard 40 "$out/menu-key.png"

close_and_expect_exit_0 "$start" "$pid"
