#!/usr/bin/env bash
# The text editor as a person uses it in a real X server: typed into as soon
# as it opens, both colours chosen in their drop-downs, ASCII and Chinese
# typed, the edit box reached again with Tab, saved through the file dialog;
# a cancelled dialog writes nothing; a save over a read-only file is told in a
# box owned by the editor and leaves the file; the program then ends with code 0.
set -euo pipefail
program=$1 pointer_free=$2
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/drive.sh"
start_x_session

readonly EDIT="64 16 40 22" BACKGROUND="64 40 40 22" TEXT_COLOUR="64 64 40 22" SAVE="8 96 50 24" DIALOG='^禾木作品' TOLD='^头像没有保存$'
readonly TEAL=008080 YELLOW=ffff00 # the swatches in row 2, column 2 and row 1, column 3
out=$DISPLAY_DIR/out
mkdir "$out"
ascii_name="$out/text l.bmp" chinese_name="$out/文字 一.bmp"
bind_keys "$chinese_name" 一 字

# The chosen background in the corners, the text in the chosen text colour.
check_text_avatar() {
    local file=$1 shape=$2 corner count width height
    [ -f "$file" ] || fail "$file was not written"
    [ "$(bmp "$file" size)" = "45 45 24" ] || fail "$file: $(bmp "$file" size)"
    for corner in "0 0" "44 0" "0 44" "44 44"; do
        [ "$(bmp "$file" pixel $corner)" = "$TEAL" ] || fail "$file: corner $corner is not the background"
    done
    read -r count width height < <(bmp "$file" ink "$YELLOW" 0 0 44 44)
    [ "$count" -gt 0 ] || fail "$file: the text is not in the chosen colour"
    check_stroke "$file" "$shape" "$width" "$height"
}

box_shown() { [ -n "$(xdotool search --onlyvisible --name "$TOLD" 2>/dev/null)" ]; }

# A window with the file dialog's title other than the dialog has the keyboard.
question_active() {
    local active
    active=$(xdotool getactivewindow 2>/dev/null) && [ "$active" != "$dialog" ] &&
        xdotool getwindowname "$active" | grep -q "$DIALOG"
}

"$program" &
pid=$!
start=$(find_window '^禾木QQ头像制作$')
editor=$(open_editor "$start" text)

# The edit box has the keyboard as soon as the editor opens.
type_over "$editor" l
pick_colour "$editor" $BACKGROUND 2 2
pick_colour "$editor" $TEXT_COLOUR 1 3
save_as "$editor" $SAVE "$DIALOG" "$ascii_name"
check_text_avatar "$ascii_name" tall

# On from the save button, past the forum button and the preview, round to
# the edit box.
press_keys "$editor" Tab Tab Tab
type_over "$editor" 一
save_as "$editor" $SAVE "$DIALOG" "$chinese_name"
check_text_avatar "$chinese_name" wide

before=$(listing "$HOME" "$out")
retype "$editor" $EDIT 字
save_cancelled "$editor" $SAVE "$DIALOG"
# Events run in order: once a later save is written, a write from the
# cancelled one would have been too.
save_as "$editor" $SAVE "$DIALOG" "$DISPLAY_DIR/after cancel.bmp"
[ "$(listing "$HOME" "$out")" = "$before" ] || fail "a cancelled dialog changed files"

read_only="$DISPLAY_DIR/read only.bmp"
printf 'old content' >"$read_only"
chmod 444 "$read_only"
click "$editor" $SAVE
dialog=$(find_active_window "$DIALOG")
xdotool type --delay 20 "$read_only"
xdotool key Return
# The dialog's own question first, whose "Yes" replaces.
wait_for 20 question_active || fail "no question before replacing $read_only"
xdotool key y
# Searched again until found: a search fails as a closing window goes.
wait_for 20 box_shown || fail "no box tells of the failed save"
box=$(xdotool search --onlyvisible --name "$TOLD" | head -n 1)
[ "$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')" = "$(printf '0x%x' "$editor")" ] ||
    fail "the box that tells of the failed save is not the editor's"
wait_keyboard "$box"
xdotool key Return
wait_hidden "$box"
[ "$(cat "$read_only")" = 'old content' ] || fail "the read-only file changed"

close_and_expect_exit_0 "$start" "$pid"
