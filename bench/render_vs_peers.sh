#!/usr/bin/env bash
# qq-avatar-render side by side with one ImageMagick process and with
# DiceBear's initials style (Node, bench/dicebear, installed here with npm at
# the versions its package-lock.json pins), all on the same 1,000 avatars:
# text avatars of 45 × 45 and hearts of 640 × 640, each a PNG file, the same
# one or two characters and colours, the same Kai font file. ImageMagick
# draws the heart as a red heart-shaped path under the character; DiceBear
# has no heart and draws its square. A second renderer (an earlier build) may
# be given to compare with. Prints rows of the benchmarks' table.
# Usage: render_vs_peers.sh <qq-avatar-render> [<earlier qq-avatar-render>]
set -euo pipefail
render=$1
earlier=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
face=/usr/share/fonts/truetype/arphic/ukai.ttc
count=${QQAM_BENCH_AVATARS:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -d "$here/dicebear/node_modules" ] || (cd "$here/dicebear" && npm ci --silent --no-audit --no-fund >/dev/null)

characters=(王 李 张 刘 陈 杨 黄 赵 吴 周 爱 福 中国 心 木 禾 龙 凤 春 夏 秋 冬 山水 火 土 金 天 地 人 和)
colours=('#ffffff' '#000000' '#ff0000' '#ffff00' '#9000ff' '#0080ff' '#00a000' '#ff8000' '#000080' '#ffc0cb')
# The heart's outline in a 640 × 640 square.
heart='M 320 115 C 357 51 401 29 471 29 C 560 29 622 102 622 197 C 622 350 446 446 320 592 C 194 446 18 350 18 197 C 18 102 80 29 169 29 C 239 29 283 51 320 115 Z'

for case in text hearts; do
    mkdir -p "$work/$case"/{render,earlier,magick,dicebear}
done
script_text=() script_hearts=()
for i in $(seq 0 $((count - 1))); do
    c=${characters[i % ${#characters[@]}]}
    fg=${colours[i % ${#colours[@]}]}
    bg=${colours[(i / ${#colours[@]} + 1 + i) % ${#colours[@]}]}
    [ "$fg" = "$bg" ] && bg=${colours[(i + 5) % ${#colours[@]}]}
    name=$(printf %04d.png "$i")
    for who in render earlier; do
        printf 'text\t%s\t%s\t%s\t%s\n' "$c" "$fg" "$bg" "$work/text/$who/$name" >>"$work/text-$who.tsv"
        printf 'heart\t%s\t%s\t\t%s\n' "$c" "$fg" "$work/hearts/$who/$name" >>"$work/hearts-$who.tsv"
    done
    printf '%s\t%s\t%s\t%s\n' "$c" "$fg" "$bg" "$work/text/dicebear/$name" >>"$work/text-dicebear.tsv"
    printf '%s\t%s\t%s\t%s\n' "$c" "$fg" '#ffffff' "$work/hearts/dicebear/$name" >>"$work/hearts-dicebear.tsv"
    script_text+=('(' -size 45x45 -background "$bg" -fill "$fg" -font "$face" -pointsize 48 -gravity center
        "label:$c" -write "PNG24:$work/text/magick/$name" +delete ')')
    script_hearts+=('(' -size 640x640 xc:white -fill '#ff2929' -draw "path '$heart'" -fill "$fg" -font "$face"
        -pointsize 336 -gravity center -annotate +0+0 "$c" -write "PNG24:$work/hearts/magick/$name" +delete ')')
done

calc() { awk "BEGIN { print ($1) }"; }

# Seconds of wall time and peak resident kilobytes of one command; checks
# that it wrote every file.
measure() {
    local folder=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" || {
        cat "$work/stderr" >&2
        return 1
    }
    [ "$(ls "$folder" | wc -l)" = "$count" ] || { echo "$folder: $(ls "$folder" | wc -l) files" >&2; return 1; }
    cat "$work/time"
}

rate() { printf '%.0f/s' "$(calc "$count / $1")"; }
mib() { printf '%.0f MiB' "$(calc "$1 / 1024")"; }
ratio() { printf '%.1f×' "$(calc "$1 / $2")"; }

# Two rows of the common table: the renderer against each peer.
row() {
    local what=$1 s=$2 kb=$3 magick_s=$4 magick_kb=$5 dicebear_s=$6 dicebear_kb=$7
    echo "| $what, against one ImageMagick process | $(rate "$s"), $(mib "$kb") |" \
        "ImageMagick: $(rate "$magick_s"), $(mib "$magick_kb") | $(ratio "$magick_s" "$s") faster | — | — |"
    echo "| $what, against DiceBear | $(rate "$s"), $(mib "$kb") |" \
        "DiceBear: $(rate "$dicebear_s"), $(mib "$dicebear_kb") | $(ratio "$dicebear_s" "$s") faster | — | — |"
}

for case in text hearts; do
    size=45
    [ "$case" = hearts ] && size=640
    read -r render_s render_kb <<<"$(measure "$work/$case/render" "$render" --batch "$work/$case-render.tsv" \
        --size "$size")"
    if [ "$case" = text ]; then
        read -r magick_s magick_kb <<<"$(measure "$work/$case/magick" "$convert" "${script_text[@]}" xc:white null:)"
    else
        read -r magick_s magick_kb <<<"$(measure "$work/$case/magick" "$convert" "${script_hearts[@]}" xc:white null:)"
    fi
    read -r dicebear_s dicebear_kb <<<"$(measure "$work/$case/dicebear" node "$here/dicebear/initials.mjs" \
        "$work/$case-dicebear.tsv" "$size" "$face")"
    row "1,000 $case $size × $size PNG, $(nproc) cores" "$render_s" "$render_kb" "$magick_s" "$magick_kb" \
        "$dicebear_s" "$dicebear_kb"
    if [ -n "$earlier" ]; then
        read -r earlier_s earlier_kb <<<"$(measure "$work/$case/earlier" "$earlier" --batch \
            "$work/$case-earlier.tsv" --size "$size")"
        echo "| the same, earlier build | $(rate "$earlier_s"), $(mib "$earlier_kb") | now $(ratio "$earlier_s" \
            "$render_s") as fast | bytes now $(du -sb "$work/$case/render" | cut -f1), before $(du -sb \
            "$work/$case/earlier" | cut -f1) | — | — |"
    fi
done
