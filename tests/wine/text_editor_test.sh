#!/usr/bin/env bash
# The text editor of the Windows program under Wine, as a person uses it:
# both colours chosen in the pickers' menus, ASCII and Chinese typed, saved
# through Wine's own save dialog under a name with a space and Chinese
# characters; a cancelled dialog writes nothing; the program then ends with 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

readonly EDIT="64 16 40 22" BACKGROUND="64 40 40 22" TEXT_COLOUR="64 64 40 22" SAVE="8 96 50 24" DIALOG='^禾木作品'
readonly TEAL=008080 TEAL_INDEX=12 YELLOW=ffff00 YELLOW_INDEX=8
out=$DISPLAY_DIR/out
mkdir "$out"
ascii_name="$out/text l.bmp" chinese_name="$out/我的 文字一.bmp"
bind_keys "$chinese_name" 一 字

# The chosen background in the corners, the text in the chosen text colour.
check_text_avatar() {
    local file=$1 shape=$2 corner count width height
    [ "$(bmp "$file" size)" = "45 45 24" ] || fail "$file: $(bmp "$file" size)"
    for corner in "0 0" "44 0" "0 44" "44 44"; do
        [ "$(bmp "$file" pixel $corner)" = "$TEAL" ] || fail "$file: corner $corner is not the background"
    done
    read -r count width height < <(bmp "$file" ink "$YELLOW" 0 0 44 44)
    [ "$count" -gt 0 ] || fail "$file: the text is not in the chosen colour"
    check_stroke "$file" "$shape" "$width" "$height"
}

start_program "$program"
start=$(find_window '^禾木QQ头像制作$')
click "$start" 128 64 100 25
editor=$(find_window '^禾木Q字$')

pick_colour "$editor" $BACKGROUND $TEAL_INDEX
pick_colour "$editor" $TEXT_COLOUR $YELLOW_INDEX
retype "$editor" $EDIT l
save_as "$editor" $SAVE "$DIALOG" "$ascii_name"
check_text_avatar "$ascii_name" tall

retype "$editor" $EDIT 一
save_as "$editor" $SAVE "$DIALOG" "$chinese_name"
check_text_avatar "$chinese_name" wide

before=$(listing "$HOME" "$out" "$WORK")
retype "$editor" $EDIT 字
save_cancelled "$editor" $SAVE "$DIALOG"
# Events run in order: once a later save is written, a write from the
# cancelled one would have been too.
save_as "$editor" $SAVE "$DIALOG" "$DISPLAY_DIR/after cancel.bmp"
[ "$(listing "$HOME" "$out" "$WORK")" = "$before" ] || fail "a cancelled dialog changed files"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
