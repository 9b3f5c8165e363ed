#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the program with its start window and both
# editors open, driven through X with xdotool, against the bare window.
# Usage: peak_memory.sh PROGRAM BARE_WINDOW; needs DISPLAY with a window manager.
set -euo pipefail
program=$1
bare=$2
runs=${RUNS:-5}

peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Waits for a visible window titled exactly $1 and prints its id.
wait_for() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }

program_peak() {
    "$program" >/dev/null 2>&1 &
    local pid=$! start
    start=$(wait_for '禾木QQ头像制作')
    xdotool mousemove --window "$start" 70 76 click 1
    wait_for '我的中国心' >/dev/null
    xdotool mousemove --window "$start" 178 76 click 1
    wait_for '禾木Q字' >/dev/null
    sleep 1
    peak_kib "$pid"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}

bare_peak() {
    "$bare" >/dev/null 2>&1 &
    local pid=$!
    wait_for 'bare window' >/dev/null
    sleep 1
    peak_kib "$pid"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

program_runs=(); bare_runs=()
for _ in $(seq "$runs"); do
    program_runs+=("$(program_peak)")
    bare_runs+=("$(bare_peak)")
    sleep 0.3
done
echo "program VmHWM KiB: ${program_runs[*]}; bare: ${bare_runs[*]}" >&2
p=$(printf '%s\n' "${program_runs[@]}" | median)
b=$(printf '%s\n' "${bare_runs[@]}" | median)
awk -v p="$p" -v b="$b" -v n="$runs" 'BEGIN {
    r = p / b
    printf "| Peak memory, start window and both editors (median of %d) | %.1f MiB | bare window: %.1f MiB | %.2f× | ≤ 1.3× | %s |\n",
        n, p / 1024, b / 1024, r, (r <= 1.3 ? "met" : "not met")
}'
