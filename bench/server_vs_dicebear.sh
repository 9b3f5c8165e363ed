#!/usr/bin/env bash
# qq-avatar-server side by side with DiceBear's HTTP service (bench/dicebear-http,
# installed there with npm at the versions its package-lock.json pins), both on
# free loopback ports and loaded by Debian's wrk: distinct text and heart
# avatars of 640, 256 and 100 pixels (bench/distinct_avatars.lua gives every
# request a text of two characters of its own), and one avatar asked for again
# and again, with its ETag in If-None-Match for our server (which answers 304)
# and as it is for DiceBear's (which has no ETag and draws it each time).
# DiceBear's API caps PNG at 256 pixels, so our 256 is set against its 256 and
# our 640 against its 256 too. Each round runs every case once, ours and
# DiceBear's in turns, so that a busy moment of a shared machine falls on both
# alike; all rounds at 64 connections come before those at 256, and one run
# each at 1,024 comes last, so that the resident memory sampled during each
# shows what the extra load costs. A figure is the median of the rounds. Prints
# rows of the benchmarks' table.
# Usage: server_vs_dicebear.sh <qq-avatar-server>
# QQAM_BENCH_SECONDS (10) is each wrk run's length, QQAM_BENCH_ROUNDS (3) the rounds.
set -euo pipefail
server=$1
here=$(cd "$(dirname "$0")" && pwd)
face=/usr/share/fonts/truetype/arphic/ukai.ttc
seconds=${QQAM_BENCH_SECONDS:-10}
rounds=${QQAM_BENCH_ROUNDS:-3}
work=$(mktemp -d)
declare -A pid=() address=()
helpers=()

stop_all() {
    for p in "${helpers[@]}" "${pid[@]}"; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

[ -d "$here/dicebear-http/node_modules" ] || (cd "$here/dicebear-http" && npm ci --silent --no-audit --no-fund >/dev/null)

# Starts a server that prints the address it serves, and waits for that address.
start() {
    local who=$1
    shift
    "$@" >"$work/$who.out" 2>"$work/$who.err" &
    pid[$who]=$!
    for _ in $(seq 300); do
        address[$who]=$(grep -m1 -oE '127\.0\.0\.1:[0-9]+' "$work/$who.out" || true)
        [ -n "${address[$who]}" ] && return
        kill -0 "${pid[$who]}" 2>/dev/null || break
        sleep 0.1
    done
    echo "$who did not print the address it serves: $(tail -n 1 "$work/$who.err")" >&2
    return 1
}

# The two characters wrk appends come from the 3,755 common hanzi (GB 2312's
# first level), which the Kai face DiceBear is given covers.
/usr/bin/python3 - >"$work/characters" <<'EOF'
from urllib.parse import quote
for code in range(0xB0A1, 0xD7FA):
    high, low = divmod(code, 256)
    if 0xA1 <= low <= 0xFE:
        print(quote(bytes([high, low]).decode('gb2312')))
EOF

start ours "$server" --listen 127.0.0.1:0 --quiet
start dicebear node "$here/dicebear-http/server.mjs" "$face" 0

# Every case: whose it is, whether texts vary, and the URL's path.
declare -A owner=() path=()
add_case() { owner[$1]=$2 path[$1]=$3; }
add_case text-640 ours '/text.png?background=ff0000&colour=ffffff&size=640&text='
add_case heart-640 ours '/heart.png?colour=9000ff&size=640&text='
add_case text-256 ours '/text.png?background=ff0000&colour=ffffff&size=256&text='
add_case text-100 ours '/text.png?background=ff0000&colour=ffffff&size=100&text='
add_case heart-100 ours '/heart.png?colour=9000ff&size=100&text='
add_case again ours '/text.png?background=ff0000&colour=ffffff&size=640&text=%E7%8E%8B'
add_case dicebear-256 dicebear '/9.x/initials/png?backgroundColor=ff0000&textColor=ffffff&fontWeight=700&size=256&seed='
add_case dicebear-100 dicebear '/9.x/initials/png?backgroundColor=ff0000&textColor=ffffff&fontWeight=700&size=100&seed='
add_case dicebear-again dicebear '/9.x/initials/png?backgroundColor=ff0000&textColor=ffffff&fontWeight=700&size=256&seed=%E7%8E%8B'
turns=(text-256 dicebear-256 text-640 heart-640 text-100 dicebear-100 heart-100 again dicebear-again)
url() { echo "http://${address[${owner[$1]}]}${path[$1]}"; }
varies() { [[ ${path[$1]} == *= ]]; }

# One request of each case must come back as a PNG before any is timed.
for case in "${turns[@]}"; do
    sample=$(url "$case")
    varies "$case" && sample+=%E7%8E%8B%E6%9D%8E
    type=$(curl -s -o /dev/null -w '%{http_code} %{content_type}' "$sample")
    [ "$type" = "200 image/png" ] || { echo "$case: $sample answered $type" >&2; exit 1; }
done
etag=$(curl -s -o /dev/null -D - "$(url again)" | tr -d '\r' | awk 'tolower($1) == "etag:" { print $2 }')
status=$(curl -s -o /dev/null -w '%{http_code}' -H "If-None-Match: $etag" "$(url again)")
[ "$status" = 304 ] || { echo "a repeated ETag answered $status, not 304" >&2; exit 1; }

# Resident memory of both servers five times a second, each sample marked
# with what was being loaded then: the phase is replaced whole, never seen half
# written.
phase() { echo "$1" >"$work/phase.new" && mv "$work/phase.new" "$work/phase"; }
phase idle
while :; do
    phase=$(cat "$work/phase")
    for who in ours dicebear; do
        echo "$who $phase $(awk '/^VmRSS/ { print $2 }' "/proc/${pid[$who]}/status")"
    done
    sleep 0.2
done >>"$work/memory" &
helpers+=($!)

# Processor ticks a server has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/${pid[$1]}/stat"; }

# Waits, for up to half a minute, until a server has finished the work that the
# last run left queued (for connections wrk has closed) and is idle, so that
# no run pays for the one before.
settle() {
    local before after
    for _ in $(seq 60); do
        before=$(ticks "$1")
        sleep 0.5
        after=$(ticks "$1")
        [ $((after - before)) -le 2 ] && return
    done
    return 0
}

# One wrk run; writes to $work/result the successful requests per second, p50
# and p99 in milliseconds, responses other than 2xx and 3xx, and socket errors.
runs=0
load_run() {
    local case=$1 connections=$2 length=$3 headers=()
    runs=$((runs + 1))
    [ "$case" = again ] && headers=(-H "If-None-Match: $etag")
    phase "${owner[$case]}-$connections"
    local vary=()
    varies "$case" && vary=(QQAM_WRK_CHARS="$work/characters")
    env "${vary[@]}" QQAM_WRK_START=$((runs * 100000)) wrk -t 2 -c "$connections" -d "$length" --timeout 30s \
        -s "$here/distinct_avatars.lua" "${headers[@]}" "$(url "$case")" >"$work/wrk.out" 2>&1 || {
        cat "$work/wrk.out" >&2
        return 1
    }
    phase idle
    settle "${owner[$case]}"
    awk '/^wrk-result/ { printf "%.1f %.1f %.1f %d %d\n", ($2 - $4) / ($3 / 1e6), $6 / 1000, $7 / 1000, $4, $5 }' \
        "$work/wrk.out" >"$work/result"
}

# A few seconds of each server first, uncounted: Node compiles its hot paths,
# and both fill their font caches.
load_run text-640 64 3s
load_run dicebear-256 64 3s

calc() { awk "BEGIN { print ($1) }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
declare -A rate=() p50=() p99=() failed=() loads=()
for connections in 64 256; do
    for _ in $(seq "$rounds"); do
        loads[$connections]+="$(cut -d ' ' -f 1 /proc/loadavg) "
        for case in "${turns[@]}"; do
            load_run "$case" "$connections" "${seconds}s"
            read -r r a b bad errors <"$work/result"
            key="$case $connections"
            rate[$key]+="$r " p50[$key]+="$a " p99[$key]+="$b "
            failed[$key]=$((${failed[$key]:-0} + bad + errors))
        done
    done
done
# Last, one run each with four times the server's bound of waiting avatars
# (256 by default) in connections, where it must refuse, for its memory.
flood=1024
loads[$flood]="$(cut -d ' ' -f 1 /proc/loadavg)"
for case in text-640 dicebear-256; do
    load_run "$case" "$flood" "${seconds}s"
    read -r r a b bad errors <"$work/result"
    key="$case $flood"
    rate[$key]=$r p50[$key]=$a p99[$key]=$b failed[$key]=$((bad + errors))
done

# wrk's percentiles take in every answer, so where some were refused (503 past
# the server's bound) they mix quick refusals with drawn avatars, and the
# latency goal counts as met only where every request was answered.

# The median of one figure of one case.
of() {
    local -n figures=$1
    # shellcheck disable=SC2086
    median ${figures["$2 $3"]}
}
# "1234/s, p50 5.6 ms, p99 7.8 ms" for one case, with the failures if any.
run_summary() {
    local text
    text="$(printf '%.0f/s' "$(of rate "$1" "$2")"), p50 $(of p50 "$1" "$2") ms, p99 $(of p99 "$1" "$2") ms"
    [ "${failed["$1 $2"]}" -gt 0 ] && text+=" (${failed["$1 $2"]} not answered with 2xx or 3xx)"
    echo "$text"
}
# A ratio of two figures, or a dash where nothing was answered to divide by.
ratio() { awk -v a="$1" -v b="$2" -v digits="${3:-1}" 'BEGIN { if (b > 0) printf "%.*f×", digits, a / b; else printf "—" }'; }
met() { awk "BEGIN { exit !($1) }" && echo met || echo "not met"; }
version=$(node -p "require('$here/dicebear-http/node_modules/@dicebear/core/package.json').version")

for c in 64 256; do
    what="$(nproc) cores, wrk -t 2 -c $c, ${seconds} s runs, median of $rounds rounds in turns"
    # shellcheck disable=SC2086
    at="load average $(median ${loads[$c]}) (1 minute)"
    ours=$(of rate text-256 "$c") theirs=$(of rate dicebear-256 "$c")
    ours99=$(of p99 text-256 "$c") theirs99=$(of p99 dicebear-256 "$c")
    echo "| Distinct 256 × 256 text avatars over HTTP against DiceBear's service, $what |" \
        "$(run_summary text-256 "$c") | DiceBear $version: $(run_summary dicebear-256 "$c"); $at |" \
        "$(ratio "$ours" "$theirs") the requests/s, p99 $(ratio "$ours99" "$theirs99" 3) |" \
        "≥ 10× the requests/s, p99 ≤ a tenth, every request answered |" \
        "$(met "$ours >= 10 * $theirs && 10 * $ours99 <= $theirs99 && ${failed["text-256 $c"]} == 0") |"
    text=$(of rate text-640 "$c") heart=$(of rate heart-640 "$c")
    echo "| Distinct 640 × 640 avatars over HTTP against DiceBear's 256 × 256, $what |" \
        "text: $(run_summary text-640 "$c"); heart: $(run_summary heart-640 "$c") |" \
        "DiceBear $version at 256: $(run_summary dicebear-256 "$c") |" \
        "text $(ratio "$text" "$theirs"), heart $(ratio "$heart" "$theirs") the requests/s |" \
        "faster than DiceBear at 256 | $(met "$text > $theirs && $heart > $theirs") |"
    echo "| Distinct 100 × 100 avatars over HTTP against DiceBear's service, $what |" \
        "text: $(run_summary text-100 "$c"); heart: $(run_summary heart-100 "$c") |" \
        "DiceBear $version: $(run_summary dicebear-100 "$c") |" \
        "text $(ratio "$(of rate text-100 "$c")" "$(of rate dicebear-100 "$c")") the requests/s | — | — |"
    echo "| One 640 × 640 text avatar again and again, If-None-Match answered 304, $what |" \
        "$(run_summary again "$c") | DiceBear $version, the same 256 × 256 avatar (no ETag, drawn each time):" \
        "$(run_summary dicebear-again "$c") | $(ratio "$(of rate again "$c")" "$(of rate dicebear-again "$c")")" \
        "the requests/s | — | — |"
done

echo "| Distinct 640 × 640 text avatars over HTTP, wrk -t 2 -c $flood, past the server's bound of waiting work, one" \
    "${seconds} s run each | $(run_summary text-640 $flood) | DiceBear $version at 256:" \
    "$(run_summary dicebear-256 $flood); load average ${loads[$flood]} (1 minute) |" \
    "$(ratio "$(of rate text-640 $flood)" "$(of rate dicebear-256 $flood)") the requests/s | — | — |"

# Peak resident memory of one server while it was loaded with so many connections.
peak() { awk -v who="$1" -v phase="$1-$2" '$1 == who && $2 == phase && $3 > m { m = $3 } END { printf "%.0f", m / 1024 }' \
    "$work/memory"; }
idle() { awk -v who="$1" '$1 == who && $2 == "idle" && $3 > 0 { printf "%.0f", $3 / 1024; exit }' "$work/memory"; }
memory() {
    echo "$(idle "$1") MiB before any load, peak $(peak "$1" 64) MiB at 64 connections, $(peak "$1" 256) MiB at" \
        "256, $(peak "$1" $flood) MiB at $flood"
}
# The larger peak past 64 connections, over the peak at 64.
growth() {
    local most=$(($(peak "$1" 256) > $(peak "$1" $flood) ? $(peak "$1" 256) : $(peak "$1" $flood)))
    ratio "$most" "$(peak "$1" 64)" 2
}
echo "| Resident memory past saturation (VmRSS five times a second), the runs above |" \
    "qq-avatar-server: $(memory ours) | DiceBear $version: $(memory dicebear) |" \
    "at most $(growth ours) the peak at 64 connections, DiceBear's $(growth dicebear) |" \
    "≤ 1.25× the peak at 64 connections, at 256 and $flood |" \
    "$(met "$(peak ours 256) <= 1.25 * $(peak ours 64) && $(peak ours $flood) <= 1.25 * $(peak ours 64)") |"
