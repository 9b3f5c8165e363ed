#!/usr/bin/env bash
# Lighthouse's mobile audit (its default: a mid-range phone on a slow 4G line,
# simulated) of the page a fresh qq-avatar-server serves at /, in Debian's
# chromium. Lighthouse comes from npm into this folder at the version its
# package-lock.json pins, without a browser of its own. Prints rows of the
# benchmarks' table: each category's score and the first view's weight, the
# median of a few runs.
# Usage: page_scores.sh <qq-avatar-server>
# QQAM_BENCH_ROUNDS (5) sets how many runs.
set -euo pipefail
server=$1
here=$(cd "$(dirname "$0")" && pwd)
rounds=${QQAM_BENCH_ROUNDS:-5}
work=$(mktemp -d)
pid=
stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT

[ -d "$here/node_modules" ] || (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --silent --no-audit --no-fund >/dev/null)

"$server" --listen 127.0.0.1:0 --quiet >"$work/address" &
pid=$!
for _ in $(seq 100); do
    grep -q ':[0-9]' "$work/address" 2>/dev/null && break
    sleep 0.1
done
address=http://$(grep -oE '[0-9.]+:[0-9]+' "$work/address" | head -n 1)
[ "$address" != http:// ] || { echo "the server printed no address" >&2; exit 1; }

for round in $(seq "$rounds"); do
    CHROME_PATH=/usr/bin/chromium "$here/node_modules/.bin/lighthouse" "$address/" --quiet \
        --only-categories=performance,accessibility,best-practices --output=json \
        --output-path="$work/report-$round.json" \
        --chrome-flags="--headless=new --no-sandbox --disable-gpu --disable-quic --no-first-run \
--disable-background-networking --disable-component-update --disable-sync --user-data-dir=$work/profile-$round"
done
node "$here/rows.mjs" "$work"/report-*.json
