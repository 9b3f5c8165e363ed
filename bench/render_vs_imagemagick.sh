#!/usr/bin/env bash
# qq-avatar-render against ImageMagick, drawing the same 1,000 text avatars
# of 45 × 45 pixels (varied characters and colours, 48-pixel AR PL UKai,
# centred, 24-bit BMP): the renderer in one batch; ImageMagick as one
# process per avatar (a sample of 100 processes, scaled to 1,000) and as one
# process for all. Then 1,000 hearts of 640 × 640 from the renderer alone.
# Prints rows of the benchmark table, docs/benchmarks.md.
# Usage: render_vs_imagemagick.sh <qq-avatar-render>
set -euo pipefail
render=$1
convert=/usr/bin/convert
face=/usr/share/fonts/truetype/arphic/ukai.ttc
count=${QQAM_BENCH_AVATARS:-1000}
sample=$((count / 10))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

characters=(王 李 张 刘 陈 杨 黄 赵 吴 周 爱 福 中 国 心 木 禾 龙 凤 春 夏 秋 冬 山 水 火 土 金 天 地 人 和)
colours=(white black red yellow '#9000ff' '#0080ff' '#00a000' '#ff8000' navy pink)

# avatar i: character, text colour, background (never the same colour).
avatar() {
    local i=$1
    local fg=${colours[i % ${#colours[@]}]}
    local bg=${colours[(i / ${#colours[@]} + 1 + i) % ${#colours[@]}]}
    [ "$fg" = "$bg" ] && bg=${colours[(i + 5) % ${#colours[@]}]}
    echo "${characters[i % ${#characters[@]}]} $fg $bg"
}

mkdir "$work/render" "$work/each" "$work/single" "$work/hearts"
script=()
for i in $(seq 0 $((count - 1))); do
    read -r character fg bg <<<"$(avatar "$i")"
    printf 'text\t%s\t%s\t%s\t%s/render/%04d.bmp\n' "$character" "$fg" "$bg" "$work" "$i" >>"$work/text.tsv"
    printf 'heart\t%s\t%s\t\t%s/hearts/%04d.png\n' "$character" "$fg" "$work" "$i" >>"$work/hearts.tsv"
    label=(-size 45x45 -background "$bg" -fill "$fg" -font "$face" -pointsize 48 -gravity center "label:$character")
    printf '%s\0' "${label[@]}" >>"$work/labels"
    printf '\0' >>"$work/labels"
    script+=('(' "${label[@]}" -write "BMP3:$work/single/$(printf %04d "$i").bmp" +delete ')')
done

calc() { awk "BEGIN { print ($1) }"; }

# Seconds of wall time and peak resident kilobytes of one command.
measure() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
        cat "$work/stderr" >&2
        return 1
    }
    cat "$work/time"
}

read -r render_s render_kb <<<"$(measure "$render" --batch "$work/text.tsv")"
[ "$(ls "$work/render" | wc -l)" = "$count" ]

# One process per avatar, as scripts usually call it: a sample, by turns.
each_start=$(date +%s.%N)
each_peak=0
i=0
while IFS= read -r -d '' argument; do
    if [ -z "$argument" ]; then
        read -r _ kb <<<"$(measure "$convert" "${args[@]}" "BMP3:$work/each/$i.bmp")"
        ((kb > each_peak)) && each_peak=$kb
        args=()
        i=$((i + 1))
        [ "$i" = "$sample" ] && break
    else
        args+=("$argument")
    fi
done <"$work/labels"
each_s=$(calc "($(date +%s.%N) - $each_start) * $count / $sample")

# The last image only ends the command: each group has written and deleted its own.
read -r single_s single_kb <<<"$(measure "$convert" "${script[@]}" xc:white null:)"
[ "$(ls "$work/single" | wc -l)" = "$count" ]

read -r hearts_s hearts_kb <<<"$(measure "$render" --batch "$work/hearts.tsv" --size 640)"
[ "$(ls "$work/hearts" | wc -l)" = "$count" ]

rate() { printf '%.0f' "$(calc "$count / $1")"; }
mib() { printf '%.1f MiB' "$(calc "$1 / 1024")"; }
ratio() { printf '%.1f' "$(calc "$1 / $2")"; }
met() { [ "$(calc "$1 >= $2")" = 1 ] && echo met || echo "not met"; }

echo "| 1,000 text avatars 45 × 45, one batch, against one \`convert\` per avatar ($sample timed, scaled) |" \
    "$(rate "$render_s")/s, peak $(mib "$render_kb") | $(rate "$each_s")/s, peak $(mib "$each_peak") each |" \
    "$(ratio "$each_s" "$render_s")× faster | ≥ 50× | $(met "$(ratio "$each_s" "$render_s")" 50) |"
echo "| 1,000 text avatars 45 × 45, one batch, against one \`convert\` for all |" \
    "$(rate "$render_s")/s, peak $(mib "$render_kb") | $(rate "$single_s")/s, peak $(mib "$single_kb") |" \
    "$(ratio "$single_s" "$render_s")× faster | ≥ 3× | $(met "$(ratio "$single_s" "$render_s")" 3) |"
echo "| 1,000 heart avatars 640 × 640 (PNG), one batch | $(rate "$hearts_s")/s, peak $(mib "$hearts_kb") | — | — | — | — |"
