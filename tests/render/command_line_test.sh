#!/usr/bin/env bash
# The command line of qq-avatar-render: argument errors, exit statuses,
# standard output, a batch with bad lines, the encodings of a batch, and the
# README's example batch.
# Usage: command_line_test.sh <qq-avatar-render> <source folder>
set -uo pipefail
render=$1
source_folder=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export XDG_RUNTIME_DIR=$work/xdg && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A bad argument: status 2, one line on stderr that names it, no file.
while IFS='|' read -r named args; do
    read -ra argv <<<"$args"
    "$render" "${argv[@]}" >out 2>err
    status=$?
    [ "$status" = 2 ] || fail "$args: status $status, not 2"
    [ "$(wc -l <err)" = 1 ] || fail "$args: stderr is not one line: $(cat err)"
    grep -qF -- "$named" err || fail "$args: the message does not name '$named': $(cat err)"
    [ ! -s out ] || fail "$args: wrote to standard output"
    [ -z "$(ls -A | grep -vx -e out -e err -e xdg)" ] || fail "$args: left a file: $(ls -A)"
done <<'CASES'
kind|
blurple|heart --colour blurple -o a.bmp
#12345|text --background #12345 -o a.bmp
--background|heart --background red -o a.bmp
--size|heart --size 0 -o a.bmp
--size|text --size 5000 -o a.bmp
--size|text --size big -o a.bmp
--format|heart --format jpeg -o a.bmp
.jpg|heart -o a.jpg
-o|heart --text x
star|star -o a.bmp
bogus|heart --bogus -o a.bmp
extra|heart extra -o a.bmp
--text|--batch list --text x
nowhere.txt|--batch nowhere.txt
-j|--batch list -j 0
--quiet|heart --quiet -o a.bmp
CASES

# Standard output: BMP unless PNG is asked for.
"$render" heart --text 爱 -o - >heart.out 2>/dev/null || fail "heart to stdout: status $?"
[ "$(head -c 2 heart.out)" = BM ] || fail "standard output is not a BMP"
[ "$(stat -c %s heart.out)" = 4854 ] || fail "40 x 40 24-bit BMP is 4854 bytes, got $(stat -c %s heart.out)"
"$render" text --size 90 --format png -o - 2>/dev/null | head -c 4 | tail -c 3 >magic
[ "$(cat magic)" = PNG ] || fail "--format png to standard output is not a PNG"

# A file named on the command line holds what standard output got.
"$render" heart --text 爱 -o heart.bmp 2>/dev/null || fail "heart.bmp: status $?"
cmp -s heart.bmp heart.out || fail "heart.bmp differs from the same avatar on standard output"
rm -f heart.bmp

# A target that cannot be written: status 1, nothing there, the system's reason.
"$render" heart -o missing/folder/a.bmp 2>err
[ $? = 1 ] || fail "unwritable -o: status not 1"
grep -qF "missing/folder/a.bmp' could not be written: No such file or directory" err ||
    fail "unwritable -o: not named with its reason: $(cat err)"

# Standard output that is a terminal gets no picture.
script -qec "$render heart -o -" /dev/null >tty.out 2>&1
[ $? = 2 ] || fail "-o - on a terminal: status not 2"
grep -q "terminal" tty.out || fail "-o - on a terminal: $(cat tty.out)"
rm -f tty.out

# A plain run says nothing, not even where the environment names no runtime folder.
env -u XDG_RUNTIME_DIR "$render" heart -o quiet.bmp 2>err || fail "plain run: status $?"
[ ! -s err ] || fail "plain run wrote to standard error: $(cat err)"
[ "$("$render" --version)" = "qq-avatar-render $(sed -n 's/^project(.*VERSION \([0-9.]*\).*/\1/p' "$source_folder/CMakeLists.txt")" ] ||
    fail "--version: $("$render" --version)"
rm -f quiet.bmp

# File names are bytes: one that is no UTF-8 is kept as it is.
"$render" heart -o $'raw\xff.bmp' 2>err || fail "a non-UTF-8 name: status $?: $(cat err)"
[ -f $'raw\xff.bmp' ] || fail "a non-UTF-8 name was not kept: $(ls | od -c | head -3)"
rm -f $'raw\xff.bmp'

# A batch with bad lines renders the rest and says what failed, by line.
printf 'heart\t爱\t#9000ff\t\tone.bmp\n' >batch
printf 'star\tx\t\t\ttwo.bmp\n' >>batch
printf '\n' >>batch
printf 'text\t王\twhite\tred\tthree.png\n' >>batch
printf 'text\t王\tblurple\t\tfour.bmp\n' >>batch
printf 'heart\tx\t\t\t\n' >>batch
printf 'heart\tx\t\tred\tfive.bmp\n' >>batch
printf 'text\tx\t\t\tbatch/six.bmp\n' >>batch
printf 'heart\tonly four fields\t\tseven.bmp\n' >>batch
"$render" --batch batch 2>err
status=$?
[ "$status" = 1 ] || fail "batch with bad lines: status $status, not 1"
for line in 2 5 6 7 8 9; do
    grep -q "^line $line: " err || fail "batch: line $line not reported: $(cat err)"
done
[ "$(grep -c '^line ' err)" = 6 ] || fail "batch: good lines reported as bad: $(cat err)"
[ "$(tail -n 1 err)" = "2 written, 6 failed" ] || fail "batch summary: $(tail -n 1 err)"
grep -q $'\r' err && fail "batch: a progress bar when stderr is no terminal"
[ "$(head -c 2 one.bmp)" = BM ] || fail "batch: one.bmp missing"
[ "$(head -c 4 three.png | tail -c 3)" = PNG ] || fail "batch: three.png missing"
[ "$(ls -A)" = "$(printf 'batch\nerr\nheart.out\nmagic\none.bmp\nout\nthree.png\nxdg')" ] ||
    fail "batch: unexpected files: $(ls -A | tr '\n' ' ')"
rm -f one.bmp three.png

# Encodings: one batch each; the lines' avatars and what the summary says.
# A GB18030 file's output names are its text in the file system's encoding:
# 王 is CD F5 in the batch and E7 8E 8B in the name.
encoding_case() {
    local name=$1 summary=$2 bytes=$3 expected=$4
    mkdir encodings && (cd encodings && printf '%b' "$bytes" >batch && "$render" --batch batch -q -j 3 2>err)
    local listed
    listed=$(cd encodings && LC_ALL=C ls -Ab | grep -v '^batch$' | grep -v '^err$' | tr '\n' ' ')
    [ "$listed" = "$expected" ] || fail "$name: files '$listed', not '$expected'"
    [ "$(grep -v '^line ' encodings/err)" = "" ] || fail "$name: --quiet printed more than problems"
    (cd encodings && "$render" --batch batch 2>err)
    [ "$(tail -n 1 encodings/err)" = "$summary" ] || fail "$name: summary '$(tail -n 1 encodings/err)'"
    rm -rf encodings
    # The same lines from a pipe, read as they come.
    mkdir encodings && (cd encodings && printf '%b' "$bytes" | "$render" --batch - 2>err)
    listed=$(cd encodings && LC_ALL=C ls -Ab | grep -v '^err$' | tr '\n' ' ')
    [ "$listed" = "$expected" ] || fail "$name from a pipe: files '$listed', not '$expected'"
    [ "$(tail -n 1 encodings/err)" = "$summary" ] || fail "$name from a pipe: summary '$(tail -n 1 encodings/err)'"
    rm -rf encodings
}
encoding_case utf8-bom "1 written, 0 failed" '\xef\xbb\xbfheart\t爱\t\t\t爱.bmp\n' '\347\210\261.bmp '
encoding_case utf16le "1 written, 0 failed" '\xff\xfeh\0e\0a\0r\0t\0\t\0\x31\x72\t\0\t\0\t\0a\0.\0b\0m\0p\0\r\0\n\0' 'a.bmp '
encoding_case gb18030 "2 written, 0 failed, read as GB18030" \
    'text\t\xcd\xf5\twhite\tred\t\xcd\xf5.bmp\nheart\t\x81\x30\x81\x30\t\t\tb.bmp\n' 'b.bmp \347\216\213.bmp '
encoding_case neither "1 written, 1 failed" 'heart\ta\t\t\ta.bmp\nheart\t\xff\xfe\xff\t\t\tb.bmp\n' 'a.bmp '
mkdir encodings && printf 'heart\t\xff\t\t\tb.bmp\n' >encodings/batch && "$render" --batch encodings/batch 2>err
grep -q '^line 1: the line is neither UTF-8 nor GB18030$' err || fail "a line in no encoding: $(cat err)"
rm -rf encodings

# A batch file that cannot be read is an error with the system's reason.
mkdir unreadable
while IFS='|' read -r source reason; do
    (cd unreadable && "$render" --batch "$source" 2>err)
    status=$?
    [ "$status" = 2 ] || fail "--batch $source: status $status, not 2"
    grep -qF -- "--batch '$source' cannot be read: $reason" unreadable/err || fail "--batch $source: $(cat unreadable/err)"
    [ "$(ls -A unreadable)" = err ] || fail "--batch $source: wrote $(ls -A unreadable)"
done <<'CASES'
.|Is a directory
/proc/self/mem|Input/output error
CASES
rm -rf unreadable

# The README's example batch runs as written.
mkdir example && (cd example && "$render" --batch "$source_folder/resources/examples/avatars.tsv" --size 640 2>err) ||
    fail "the example batch: $(cat example/err)"
[ "$(ls example/*.png | wc -l)" = "$(grep -c . "$source_folder/resources/examples/avatars.tsv")" ] ||
    fail "the example batch wrote $(ls example)"
rm -rf example

# From standard input, all good: status 0.
printf 'text\t福\tyellow\tred\tfu.bmp\r\n' | "$render" --batch - --size 64 2>err
[ $? = 0 ] || fail "batch from stdin: status not 0: $(cat err)"
[ "$(tail -n 1 err)" = "1 written, 0 failed" ] || fail "stdin summary: $(cat err)"
[ "$(stat -c %s fu.bmp)" = $((54 + 64 * 64 * 3)) ] || fail "--size 64 did not give a 64 x 64 24-bit BMP"

# The batch folder holds nothing but whole BMP files of the given side.
only_whole_bmps() {
    local left cut_short
    left=$(find big -mindepth 1 ! -name '*.bmp')
    [ -z "$left" ] || fail "$2 left $left"
    cut_short=$(find big -name '*.bmp' ! -size $((54 + $1 * $1 * 3))c)
    [ -z "$cut_short" ] || fail "$2 left $cut_short cut short"
}

# Interrupted in the middle by any of the four signals, a batch stops between
# avatars: every file there is whole. The signal comes as soon as the first
# avatar is written, in a batch thousands of times longer than that takes: it
# lands in the middle however fast avatars are drawn (how fast is for bench/).
lines=100000
for i in $(seq "$lines"); do printf 'heart\t%d\t\t\tbig/%06d.bmp\n' "$i" "$i"; done >big.tsv
for signal in TERM INT HUP QUIT; do
    rm -rf big && mkdir big
    "$render" --batch big.tsv --size 48 2>err &
    batch=$!
    for _ in $(seq 6000); do
        compgen -G 'big/*.bmp' >/dev/null && break
        sleep 0.01
    done
    kill -"$signal" "$batch"
    for _ in $(seq 600); do
        kill -0 "$batch" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$batch" 2>/dev/null && { kill -KILL "$batch"; fail "SIG$signal: the batch did not end within a minute"; }
    wait "$batch"
    status=$?
    [ "$status" = 1 ] || fail "batch interrupted by SIG$signal: status $status, not 1"
    tail -n 1 err | grep -q 'interrupted$' || fail "batch interrupted by SIG$signal: summary $(tail -n 1 err)"
    written=$(ls big | wc -l)
    [ "$written" -lt "$lines" ] || fail "the batch ended before SIG$signal could interrupt it"
    [ "$(tail -n 1 err | cut -d' ' -f1)" = "$written" ] ||
        fail "batch interrupted by SIG$signal: $written files, summary $(tail -n 1 err)"
    only_whole_bmps 48 "batch interrupted by SIG$signal"
done

# Killed outright, a batch leaves its targets whole; what it could not clear
# away, the next batch into the folder does once it is stale.
rm -rf big && mkdir big
"$render" --batch big.tsv --size 300 2>err &
batch=$!
sleep 0.$((RANDOM % 10))
kill -KILL "$batch"
wait "$batch"
find big -name '.qqam-*' -exec touch -d '-1 hour' {} +
printf 'heart\tx\t\t\tbig/0001.bmp\n' | "$render" --batch - --size 300 2>err || fail "batch after a kill: $(cat err)"
only_whole_bmps 300 "a killed batch, after the next one,"

# A single avatar interrupted writes nothing and leaves no private runtime
# folder behind. The folder is made at the start; the drawing takes seconds
# at this size, so the signal lands while it goes on.
mkdir private
for signal in INT TERM; do
    (unset XDG_RUNTIME_DIR && TMPDIR=$work/private exec "$render" heart --size 2048 -o single.png 2>err) &
    single=$!
    for _ in $(seq 100); do
        [ -n "$(ls private)" ] && break
        sleep 0.05
    done
    [ -n "$(ls private)" ] || fail "SIG$signal: no private runtime folder to watch"
    kill -"$signal" "$single"
    wait "$single"
    status=$?
    [ "$status" = 1 ] || fail "single avatar interrupted by SIG$signal: status $status, not 1"
    [ -z "$(ls -A private)" ] || fail "SIG$signal left the private runtime folder: $(ls -A private)"
    [ ! -e single.png ] || fail "SIG$signal: the interrupted avatar was written"
done

# A device or a FIFO is written to, not replaced.
"$render" heart --format bmp -o /dev/null 2>err || fail "-o /dev/null: status $?: $(cat err)"
mkfifo fifo.bmp
cat fifo.bmp >from-fifo.bmp &
reader=$!
"$render" heart --text 爱 -o fifo.bmp 2>err || fail "-o a FIFO: status $?: $(cat err)"
kill "$reader" 2>/dev/null # still waiting for a writer where none came
wait "$reader"
cmp -s from-fifo.bmp heart.out || fail "-o a FIFO: the reader did not get the avatar"
[ -p fifo.bmp ] || fail "-o a FIFO: the FIFO was replaced"
rm -f fifo.bmp from-fifo.bmp

# Short of memory, a large avatar that cannot be drawn or encoded is refused:
# status 1, a message, the old file as it was, and no private runtime folder
# left, however far it got (an abort included). The limits stop it at each
# stage here (before painting starts, while drawing, at the picture's
# allocation); elsewhere one may let it through, which must then give the
# whole picture. Each takes seconds at this size, so they run side by side.
limits=(250000 400000 500000)
for limit in "${limits[@]}"; do
    mkdir -p "private-$limit"
    printf 'good old picture' >"old-$limit.png"
    (
        (ulimit -v "$limit" && unset XDG_RUNTIME_DIR && TMPDIR=$work/private-$limit \
            exec "$render" heart --size 4096 -o "old-$limit.png") >/dev/null 2>"err-$limit"
        echo $? >"status-$limit"
    ) &
done
wait
refused=0
for limit in "${limits[@]}"; do
    status=$(cat "status-$limit")
    [ -z "$(ls -A "private-$limit")" ] || fail "ulimit -v $limit: status $status left $(ls -A "private-$limit")"
    if [ "$(head -c 4 "old-$limit.png" | tail -c 3)" = PNG ]; then
        [ "$status" = 0 ] || fail "ulimit -v $limit: status $status with a file written"
        [ "$(od -An -tu1 -j16 -N4 "old-$limit.png" | tr -s ' ')" = " 0 0 16 0" ] ||
            fail "ulimit -v $limit: not 4096 pixels wide"
        continue
    fi
    refused=$((refused + 1))
    [ "$(cat "old-$limit.png")" = "good old picture" ] || fail "ulimit -v $limit: the old file was changed"
    [ "$status" != 0 ] || fail "ulimit -v $limit: status 0 with nothing written"
    [ -s "err-$limit" ] || fail "ulimit -v $limit: failed without a word"
done
[ "$refused" -gt 0 ] || fail "no limit was short enough to refuse the avatar"
rm -rf old-*.png err-* status-* private-*

# A batch waiting for a pipe's next line stops at once on SIGINT or SIGTERM,
# and says it was interrupted even though the pipe ends afterwards; also
# while it waits for its first line.
for case in "INT 1" "TERM 1" "INT 0"; do
    read -r signal sent <<<"$case"
    rm -f lines waiting.bmp && mkfifo lines
    "$render" --batch - <lines 2>err &
    batch=$!
    exec 3>lines
    if [ "$sent" = 1 ]; then
        printf 'heart\tx\t\t\twaiting.bmp\n' >&3
        for _ in $(seq 600); do
            [ -s waiting.bmp ] && break
            sleep 0.1
        done
    else
        # Until it catches SIGINT, which it does before it starts to read.
        for _ in $(seq 600); do
            (($(printf '%d' "0x$(awk '/^SigCgt/ {print $2}' "/proc/$batch/status")") & 2)) && break
            sleep 0.1
        done
    fi
    kill -"$signal" "$batch"
    for _ in $(seq 100); do
        kill -0 "$batch" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$batch" 2>/dev/null && fail "SIG$signal: a waiting batch went on waiting"
    exec 3>&-
    wait "$batch"
    status=$?
    [ "$status" = 1 ] || fail "SIG$signal while waiting: status $status, not 1"
    [ "$(tail -n 1 err)" = "$sent written, 0 failed, interrupted" ] || fail "SIG$signal while waiting: $(tail -n 1 err)"
done
rm -f lines waiting.bmp

# A line past the bound is refused by its number, read past without being
# held (here within an address space far smaller than the line), and the next
# one is drawn.
{
    printf 'heart\tx\t\t\tbefore.bmp\n'
    head -c 600000000 /dev/zero
    printf '\nheart\ty\t\t\tafter.bmp\n'
} | (ulimit -v 1000000 && unset XDG_RUNTIME_DIR && TMPDIR=$work/private exec "$render" --batch -) 2>err
status=$?
[ "$status" = 1 ] || fail "an over-long line: status $status, not 1: $(tail -n 3 err)"
[ "$(head -n 1 err)" = "line 2: the line is longer than 64 KiB" ] || fail "an over-long line: $(head -n 1 err)"
[ "$(tail -n 1 err)" = "2 written, 1 failed" ] || fail "an over-long line: summary $(tail -n 1 err)"
[ -s before.bmp ] && [ -s after.bmp ] || fail "an over-long line: the lines around it were not drawn"
[ -z "$(ls -A private)" ] || fail "an over-long line left $(ls -A private)"
rm -f before.bmp after.bmp

[ "$failures" = 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
