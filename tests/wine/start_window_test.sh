#!/usr/bin/env bash
# The Windows program under Wine: the start window shows, its buttons open
# both editors (a second click a second one), all of them at once, and
# closing the start window ends the program, editors open or not, with
# code 0.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

readonly HEART_BUTTON="20 64 100 25" TEXT_BUTTON="128 64 100 25"

count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
has_windows() { [ "$(count_windows "$2")" -eq "$1" ]; }

start_program "$program"
start=$(find_window '^禾木QQ头像制作$')

click "$start" $HEART_BUTTON
find_window '^我的中国心$' >/dev/null
click "$start" $TEXT_BUTTON
find_window '^禾木Q字$' >/dev/null
click "$start" $HEART_BUTTON
wait_for 30 has_windows 2 '^我的中国心$' || fail "a second click opens no second heart editor"
has_windows 1 '^禾木QQ头像制作$' || fail "the start window is gone"
has_windows 1 '^禾木Q字$' || fail "the text editor is gone"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
