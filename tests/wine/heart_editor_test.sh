#!/usr/bin/env bash
# The heart editor of the Windows program under Wine, as a person uses it: a
# colour chosen in the picker's menu, ASCII and Chinese typed, saved through
# Wine's own save dialog under a name with a space and Chinese characters,
# its character smoothed without colour fringes; a
# cancelled dialog writes nothing; the program then ends with code 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

readonly PICKER="20 24 40 25" EDIT="20 54 40 25" SAVE="125 22 64 25" DIALOG='^我的中国心:'
readonly BLUE=0000ff BLUE_INDEX=15
out=$DISPLAY_DIR/out
mkdir "$out"
ascii_name="$out/heart l.bmp" chinese_name="$out/我的 头像一.bmp"
bind_keys "$chinese_name" 一 心

start_program "$program"
start=$(find_window '^禾木QQ头像制作$')
click "$start" 20 64 100 25
heart=$(find_window '^我的中国心$')

pick_colour "$heart" $PICKER $BLUE_INDEX
retype "$heart" $EDIT ""
save_as "$heart" $SAVE "$DIALOG" "$out/ground.bmp"
retype "$heart" $EDIT l
save_as "$heart" $SAVE "$DIALOG" "$ascii_name"
check_heart "$ascii_name" tall $BLUE
# The avatar is shown on other screens: its text is smoothed in grey.
fringes=$(bmp "$ascii_name" fringes "$out/ground.bmp" $BLUE)
[ "$fringes" -eq 0 ] || fail "$ascii_name: $fringes pixels of the character show colour fringes"

retype "$heart" $EDIT 一
save_as "$heart" $SAVE "$DIALOG" "$chinese_name"
check_heart "$chinese_name" wide $BLUE

before=$(listing "$HOME" "$out" "$WORK")
retype "$heart" $EDIT 心
save_cancelled "$heart" $SAVE "$DIALOG"
# Events run in order: once a later save is written, a write from the
# cancelled one would have been too.
save_as "$heart" $SAVE "$DIALOG" "$DISPLAY_DIR/after cancel.bmp"
[ "$(listing "$HOME" "$out" "$WORK")" = "$before" ] || fail "a cancelled dialog changed files"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
