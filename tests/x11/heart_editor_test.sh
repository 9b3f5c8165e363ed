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

"$program" &
pid=$!
start=$(find_window '^禾木QQ头像制作$')
heart=$(open_editor "$start" heart)

# The edit box has the keyboard as soon as the editor opens.
type_over "$heart" l
pick_colour "$heart" $PICKER 3 0
save_as "$heart" $SAVE "$DIALOG" "$ascii_name"
check_heart "$ascii_name" tall $BLUE

# On from the save button to the edit box, the next line's first control.
press_keys "$heart" Tab
type_over "$heart" 一
save_as "$heart" $SAVE "$DIALOG" "$chinese_name"
check_heart "$chinese_name" wide $BLUE

before=$(listing "$HOME" "$out")
retype "$heart" $EDIT 心
save_cancelled "$heart" $SAVE "$DIALOG"
# Events run in order: once a later save is written, a write from the
# cancelled one would have been too.
save_as "$heart" $SAVE "$DIALOG" "$DISPLAY_DIR/after cancel.bmp"
[ "$(listing "$HOME" "$out")" = "$before" ] || fail "a cancelled dialog changed files"

close_and_expect_exit_0 "$start" "$pid"
