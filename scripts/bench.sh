#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release mode into
# build-bench, runs them all and writes their figures as Markdown tables, with
# the date and the machine's load, to docs/benchmarks.md: one for the programs
# and the renderer, one for the server, one for its page. A benchmark that fails gets a row that
# says why, and the others go on.
# Usage: bench.sh [programs | server | page]: with "programs", only the
# programs' and the renderer's benchmarks run and only their table is written
# again; with "server", only the server's and the page's; with "page", only
# the page's; the other tables stay as they were.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
only=${1:-}
case $only in
'' | programs) layers=(build display windows bench) targets=(bench) ;;
server | page) layers=(build bench) targets=(qq-avatar-server) ;;
*) echo "usage: $0 [programs | server | page]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh" "${layers[@]}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQQAM_BUILD_BENCH=ON -DQQAM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

# The machine is shared: each benchmark waits a while for a quiet moment.
wait_for_quiet() {
    for _ in $(seq 60); do
        awk '{ exit !($1 < 1.0) }' /proc/loadavg && return
        sleep 1
    done
}

# Qt wants a private runtime folder, and says so on every start without one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR=$build/xdg-runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

program=$build/frame/qq-avatar-maker
bare=$build/bench/qqam_bare_window
table=$(mktemp)
trap 'rm -f "$table" "$table.errors"' EXIT

load() { cut -d ' ' -f 1-3 /proc/loadavg; }

# Runs one benchmark, whose rows join the table and show on standard error as
# they come; when it fails, a row names it with the last line of its messages.
rows() {
    local figure=$1 status=0 reason
    shift
    wait_for_quiet
    "$@" 2>"$table.errors" | tee -a "$table" >&2 || status=$?
    cat "$table.errors" >&2
    [ "$status" -eq 0 ] && return
    reason=$( (grep -v '^\s*$' "$table.errors" || true) | tail -n 1 | tr '|' '/')
    echo "| $figure | failed (exit code $status): ${reason:-no message} | | | | |" | tee -a "$table" >&2
}

on_private_display() {
    (
        source "$root/scripts/x_display.sh"
        start_x_display
        "$@"
    )
}

benchmarks=$root/docs/benchmarks.md
server_heading="## qq-avatar-server against DiceBear's HTTP service"
page_heading="## The page for phones, Lighthouse mobile"
stamp() { date -u '+%Y-%m-%d %H:%M UTC'; }
commit() { git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '?'; }
machine() {
    echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')," \
        "$(. /etc/os-release && echo "$PRETTY_NAME"), Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')," \
        "$(wine --version 2>/dev/null || echo 'no Wine')."
}
table_head() {
    echo "| figure | measured | reference | result | goal | met |"
    echo "| --- | --- | --- | --- | --- | --- |"
}

programs_table() {
    local started load_before
    started=$(stamp) load_before=$(load)
    : >"$table"
    rows "Cold start to first paint" on_private_display \
        "$build/bench/qqam_bench_cold_start" 20 "$program" '禾木QQ头像制作' "$bare" 'bare window'
    rows "Peak memory" on_private_display "$root/bench/peak_memory.sh" "$program" "$bare"
    rows "Cold start under Wine 8" \
        "$root/bench/win32/wine_cold_start.sh" "$build/bench/qqam_bench_cold_start" "$root/build-bench-windows"
    rows "Keystroke to preview and save under Wine 8" "$root/bench/win32/wine_editors.sh" "$root/build-bench-win32-editors"
    rows "Keystroke to preview" "$build/bench/qqam_bench_keystroke"
    rows "Save" "$build/bench/qqam_bench_save"
    rows "The 640 avatar" "$build/bench/qqam_bench_large_avatar"
    rows "qq-avatar-render against ImageMagick" "$root/bench/render_vs_imagemagick.sh" "$build/render/qq-avatar-render"
    rows "qq-avatar-render against Pillow, one ImageMagick process and DiceBear" "$root/bench/render_vs_peers.sh" \
        "$build/render/qq-avatar-render"
    rows "The renderer's PNG encoder against Qt's" "$build/bench/qqam_bench_png_encoder"
    echo "# Benchmarks"
    echo
    echo "Written by \`./scripts/bench.sh\`, run from $started to $(date -u '+%H:%M UTC') at commit $(commit)." \
        "Load average (1, 5, 15 minutes): $load_before at the start, $(load) at the end."
    echo
    table_head
    cat "$table"
    echo
    machine
}

server_table() {
    local started load_before
    started=$(stamp) load_before=$(load)
    : >"$table"
    rows "qq-avatar-server against DiceBear's HTTP service" "$root/bench/server_vs_dicebear.sh" \
        "$build/server/qq-avatar-server"
    echo "$server_heading"
    echo
    echo "Written by \`./scripts/bench.sh\` (or \`./scripts/bench.sh server\` for this table and the page's), run" \
        "from $started to $(date -u '+%H:%M UTC') at commit $(commit). Load average (1, 5, 15 minutes):" \
        "$load_before at the start, $(load) at the end."
    echo
    table_head
    cat "$table"
    echo
}

page_table() {
    local started load_before
    started=$(stamp) load_before=$(load)
    : >"$table"
    rows "Phone page, Lighthouse mobile" "$root/bench/lighthouse/page_scores.sh" "$build/server/qq-avatar-server"
    echo "$page_heading"
    echo
    echo "Written by \`./scripts/bench.sh\` (or \`./scripts/bench.sh page\` for this table alone), run from" \
        "$started to $(date -u '+%H:%M UTC') at commit $(commit). Load average (1, 5, 15 minutes): $load_before at" \
        "the start, $(load) at the end."
    echo
    table_head
    cat "$table"
    echo
    machine
}

# The file as it was, up to the given heading, or from it on.
part_before() { [ -f "$benchmarks" ] && awk -v heading="$1" '$0 == heading { exit } { print }' "$benchmarks"; }
part_from() { [ -f "$benchmarks" ] && awk -v heading="$1" '$0 == heading { found = 1 } found { print }' "$benchmarks"; }

case $only in
'') before=$(programs_table) later=$(server_table; page_table) ;;
programs) before=$(programs_table) later=$(part_from "$server_heading" || true) ;;
server) before=$(part_before "$server_heading" || true) later=$(server_table; page_table) ;;
page) before=$(part_before "$page_heading" || true) later=$(page_table) ;;
esac
printf '%s\n\n%s\n' "$before" "$later" >"$benchmarks"
echo "Written to docs/benchmarks.md."
