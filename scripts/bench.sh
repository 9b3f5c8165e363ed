#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in Release mode into
# build-bench, runs them all and prints their figures as a Markdown table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
"$root/scripts/setup.sh" build display windows bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQQAM_BUILD_BENCH=ON -DQQAM_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench >/dev/null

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
echo "| figure | measured | reference | result | goal | met |"
echo "| --- | --- | --- | --- | --- | --- |"
(
    source "$root/scripts/x_display.sh"
    start_x_display
    wait_for_quiet
    "$build/bench/qqam_bench_cold_start" 20 "$program" '禾木QQ头像制作' "$bare" 'bare window'
    wait_for_quiet
    "$root/bench/peak_memory.sh" "$program" "$bare"
)
wait_for_quiet
"$root/bench/win32/wine_cold_start.sh" "$build/bench/qqam_bench_cold_start" "$root/build-bench-windows"
wait_for_quiet
"$root/bench/win32/wine_editors.sh" "$root/build-bench-win32-editors"
wait_for_quiet
"$build/bench/qqam_bench_keystroke"
wait_for_quiet
"$build/bench/qqam_bench_save"
wait_for_quiet
"$root/bench/render_vs_imagemagick.sh" "$build/render/qq-avatar-render"
echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?')."
