#!/usr/bin/env bash
# Saves of the Windows program under Wine that cannot or should not write: a
# read-only file (replacing it is confirmed, then refused: the old content
# stays), a folder's name (the dialog opens the folder; leaving it writes
# nothing), a cancel after a save (the earlier file stays as it was). No
# message shows, and a later save to another name still succeeds.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

readonly EDIT="64 16 40 22" SAVE="8 96 50 24" DIALOG='^禾木作品'
out=$DISPLAY_DIR/out
mkdir "$out"
# Wine's keyboard map takes only a few characters bound to spare keys.
saved="$out/一 字.bmp" read_only="$out/字 一.bmp" folder="$out/一一 字" later="$DISPLAY_DIR/字字.bmp"
bind_keys 一字

start_program "$program"
start=$(find_window '^禾木QQ头像制作$')
click "$start" 128 64 100 25
editor=$(find_window '^禾木Q字$')

save_as "$editor" $SAVE "$DIALOG" "$saved"
printf 'old content' >"$read_only"
chmod 444 "$read_only"
mkdir "$folder"
before=$(listing "$HOME" "$out" "$WORK")

retype "$editor" $EDIT 字
save_over "$editor" $SAVE "$DIALOG" "$read_only"

dialog=$(type_into_save_dialog "$editor" $SAVE "$DIALOG" "$folder")
xdotool key Return Escape
wait_hidden "$dialog"

save_cancelled "$editor" $SAVE "$DIALOG"

# Events run in order: once a later save is written, a write from any of the
# attempts before it would have been too.
save_as "$editor" $SAVE "$DIALOG" "$later"
[ "$(bmp "$later" size)" = "45 45 24" ] || fail "the later save wrote $(bmp "$later" size)"
[ "$(listing "$HOME" "$out" "$WORK")" = "$before" ] || fail "files changed:"$'\n'"$(listing "$HOME" "$out" "$WORK")"
[ -d "$folder" ] && [ -z "$(ls -A "$folder")" ] || fail "the folder changed"
[ "$(xdotool search --onlyvisible --name "$DIALOG" | wc -l)" -eq 0 ] || fail "a message or dialog stays open"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
