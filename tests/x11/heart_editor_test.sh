#!/usr/bin/env bash
# The heart editor as a person uses it in a real X server: typed into as soon
# as it opens, a colour chosen in the drop-down, ASCII and Chinese typed, the
# edit box reached again with Tab, saved through the file dialog; a
# cancelled dialog writes nothing; the program then ends with code 0.
set -euo pipefail
program=$1 pointer_free=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/drive.sh"
start_x_session

readonly PICKER="20 24 40 25" EDIT="20 54 40 25" SAVE="125 22 64 25" DIALOG='^我的中国心:'
readonly BLUE=0000ff # the swatch in row 3, column 0
out=$DISPLAY_DIR/out
mkdir "$out"
ascii_name="$out/heart l.bmp" chinese_name="$out/中国心 一.bmp"
bind_keys "$chinese_name" 一 心

# Heart red left of the character, white corners, and the character alone in
# the chosen colour, all of it in the lower right where its label lies.
check_heart() {
    local file=$1 shape=$2 corner count width height
    [ -f "$file" ] || fail "$file was not written"
    [ "$(bmp "$file" size)" = "40 40 24" ] || fail "$file: $(bmp "$file" size)"
    for corner in "0 0" "39 0" "0 39" "39 39"; do
        [ "$(bmp "$file" pixel $corner)" = ffffff ] || fail "$file: corner $corner is not white"
    done
    bmp "$file" pixel 12 22 | grep -Eq '^f[0-9a-f]2[0-9a-f]2[0-9a-f]$' || fail "$file: no heart red in the middle"
    read -r count width height < <(bmp "$file" ink "$BLUE" 0 0 39 39)
    [ "$count" -gt 0 ] || fail "$file: the character is not in the chosen colour"
    [ "$(bmp "$file" ink "$BLUE" 16 18 39 39)" = "$count $width $height" ] || fail "$file: ink outside the lower right"
    check_stroke "$file" "$shape" "$width" "$height"
}

"$program" &
pid=$!
start=$(find_window '^禾木QQ头像制作$')
click "$start" 20 64 100 25
heart=$(find_window '^我的中国心$')

# The edit box has the keyboard as soon as the editor opens.
type_over "$heart" l
pick_colour "$heart" $PICKER 3 0
save_as "$heart" $SAVE "$DIALOG" "$ascii_name"
check_heart "$ascii_name" tall

# On from the save button to the edit box, the next line's first control.
press_keys "$heart" Tab
type_over "$heart" 一
save_as "$heart" $SAVE "$DIALOG" "$chinese_name"
check_heart "$chinese_name" wide

before=$(listing "$HOME" "$out")
retype "$heart" $EDIT 心
save_cancelled "$heart" $SAVE "$DIALOG"
# Events run in order: once a later save is written, a write from the
# cancelled one would have been too.
save_as "$heart" $SAVE "$DIALOG" "$DISPLAY_DIR/after cancel.bmp"
[ "$(listing "$HOME" "$out")" = "$before" ] || fail "a cancelled dialog changed files"

close_and_expect_exit_0 "$start" "$pid"
