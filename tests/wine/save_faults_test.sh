#!/usr/bin/env bash
# Saves of the Windows program under Wine that cannot or should not write: a
# read-only file (replacing it is confirmed, then refused: the old content
# stays, and a box owned by the editor says so), a folder's name (the dialog
# opens the folder; leaving it writes nothing), a cancel after a save (the
# earlier file stays as it was, and nothing is told). A later save to another
# name still succeeds; a save through a link replaces the link's target.
set -euo pipefail
program=$1
here=$(dirname "$0")
source "$here/../x11/session.sh"
source "$here/drive_wine.sh"
start_x_session

readonly EDIT="64 16 40 22" SAVE="8 96 50 24" DIALOG='^禾木作品' TOLD='^头像没有保存$'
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
box=$(find_window "$TOLD")
[ "$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*$')" = "$(printf '0x%x' "$editor")" ] ||
    fail "the box that tells of the failed save is not the editor's"
wait_for 20 is_active "$box" || fail "the box does not take the keyboard"
xdotool key Return
wait_hidden "$box"

dialog=$(type_into_save_dialog "$editor" $SAVE "$DIALOG" "$folder")
xdotool key Return Escape
wait_hidden "$dialog"

save_cancelled "$editor" $SAVE "$DIALOG"

# The link stays a link and its target takes the picture. Its permissions
# are not checked: Wine's ReplaceFileW gives the new file a new file's Unix
# permissions, and an access list copied through the API does not map back to
# the same ones either.
mkdir "$DISPLAY_DIR/kept" "$DISPLAY_DIR/links"
printf 'old content' >"$DISPLAY_DIR/kept/target.bmp"
ln -s ../kept/target.bmp "$DISPLAY_DIR/links/link.bmp"
save_over "$editor" $SAVE "$DIALOG" "$DISPLAY_DIR/links/link.bmp"
starts_as_bmp() { [ "$(head -c 2 "$1")" = BM ]; }
wait_for 20 starts_as_bmp "$DISPLAY_DIR/kept/target.bmp" || fail "the link's target keeps the old picture"
# Events run in order: a box for the cancelled save would show by now.
[ -z "$(xdotool search --onlyvisible --name "$TOLD")" ] || fail "a cancelled save was told as a failure"
[ -L "$DISPLAY_DIR/links/link.bmp" ] || fail "the link became a file"
[ "$(find "$DISPLAY_DIR/kept" "$DISPLAY_DIR/links" -mindepth 1 | wc -l)" -eq 2 ] || fail "files were added beside them"

# Events run in order: once a later save is written, a write from any of the
# attempts before it would have been too.
save_as "$editor" $SAVE "$DIALOG" "$later"
[ "$(bmp "$later" size)" = "45 45 24" ] || fail "the later save wrote $(bmp "$later" size)"
[ "$(listing "$HOME" "$out" "$WORK")" = "$before" ] || fail "files changed:"$'\n'"$(listing "$HOME" "$out" "$WORK")"
[ -d "$folder" ] && [ -z "$(ls -A "$folder")" ] || fail "the folder changed"
[ "$(xdotool search --onlyvisible --name "$DIALOG" | wc -l)" -eq 0 ] || fail "a message or dialog stays open"

close_and_expect_exit_0 "$start" "$PROGRAM_PID"
