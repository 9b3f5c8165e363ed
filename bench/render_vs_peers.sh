#!/usr/bin/env bash
# qq-avatar-render side by side with its peers on the same 1,000 PNG text
# avatars of one or two CJK characters in ten colour pairs, the same Kai font
# file, the text centred, at 45 × 45 (the editor's own size) and 640 × 640:
# Pillow (ImageDraw.text in one Python process, as most scripts draw),
# one ImageMagick process, and DiceBear's initials style (Node, bench/dicebear,
# installed here with npm at the versions its package-lock.json pins). The
# renderer runs with -j 1 and -j 2. Each round runs every contender once, in
# turns, so that a busy moment of a shared machine falls on all alike; a
# figure is the median of the rounds, with the load average at the time. A
# second renderer (an earlier build) may be given to compare with. Prints
# rows of the benchmarks' table.
# Usage: render_vs_peers.sh <qq-avatar-render> [<earlier qq-avatar-render>]
# QQAM_BENCH_AVATARS (1000) and QQAM_BENCH_ROUNDS (5) make it shorter.
set -euo pipefail
render=$1
earlier=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
python=/usr/bin/python3
face=/usr/share/fonts/truetype/arphic/ukai.ttc
count=${QQAM_BENCH_AVATARS:-1000}
rounds=${QQAM_BENCH_ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -d "$here/dicebear/node_modules" ] || (cd "$here/dicebear" && npm ci --silent --no-audit --no-fund >/dev/null)

characters=(王 李 张 刘 陈 杨 黄 赵 吴 周 爱 福 中国 心 木 禾 龙 凤 春 夏 秋 冬 山水 火 土 金 天 地 人 和)
pairs=('#ffffff #ff0000' '#000000 #ffff00' '#ffff00 #000080' '#9000ff #ffffff' '#ffffff #0080ff'
    '#00a000 #ffc0cb' '#ff8000 #000000' '#000080 #ffffff' '#ffc0cb #9000ff' '#ffffff #00a000')
contenders=(render-j1 render-j2 pillow magick dicebear)
[ -n "$earlier" ] && contenders+=(earlier)

# The lists each contender reads, and ImageMagick's script, for one size.
prepare() {
    local size=$1 points=$(($1 * 48 / 45))
    script=()
    for i in $(seq 0 $((count - 1))); do
        local c=${characters[i % ${#characters[@]}]} fg bg name
        read -r fg bg <<<"${pairs[i % ${#pairs[@]}]}"
        name=$(printf %04d.png "$i")
        for who in "${contenders[@]}"; do
            case $who in
            render* | earlier) printf 'text\t%s\t%s\t%s\t%s\n' "$c" "$fg" "$bg" "$work/$size/$who/$name" ;;
            *) printf '%s\t%s\t%s\t%s\n' "$c" "$fg" "$bg" "$work/$size/$who/$name" ;;
            esac >>"$work/$size-$who.tsv"
        done
        script+=('(' -size "${size}x$size" "xc:$bg" -fill "$fg" -font "$face" -pointsize "$points" -gravity center
            -annotate +0+0 "$c" -write "PNG24:$work/$size/magick/$name" +delete ')')
    done
}

# Seconds of wall time and peak resident kilobytes of one contender's run;
# checks that it wrote every file.
run() {
    local size=$1 who=$2 folder=$work/$1/$2 list=$work/$1-$2.tsv
    rm -rf "$folder" && mkdir -p "$folder"
    local command
    case $who in
    render-j1) command=("$render" --batch "$list" --size "$size" -j 1) ;;
    render-j2) command=("$render" --batch "$list" --size "$size" -j 2) ;;
    earlier) command=("$earlier" --batch "$list" --size "$size") ;;
    pillow) command=("$python" "$here/pillow_avatars.py" "$list" "$size" "$face" $((size * 48 / 45))) ;;
    magick) command=("$convert" "${script[@]}" xc:white null:) ;;
    dicebear) command=(node "$here/dicebear/initials.mjs" "$list" "$size" "$face") ;;
    esac
    /usr/bin/time -f '%e %M' -o "$work/time" "${command[@]}" >/dev/null 2>"$work/stderr" || {
        cat "$work/stderr" >&2
        return 1
    }
    [ "$(ls "$folder" | wc -l)" = "$count" ] || { echo "$who: $(ls "$folder" | wc -l) files" >&2; return 1; }
    cat "$work/time"
}

calc() { awk "BEGIN { print ($1) }"; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rate() { printf '%.0f/s' "$(calc "$count / $1")"; }
mib() { printf '%.0f MiB' "$(calc "$1 / 1024")"; }
ratio() { printf '%.1f×' "$(calc "$1 / $2")"; }
met() { awk "BEGIN { exit !($1) }" && echo met || echo "not met"; }

for size in 45 640; do
    prepare "$size"
    declare -A seconds=() memory=()
    loads=()
    for _ in $(seq "$rounds"); do
        loads+=("$(cut -d ' ' -f 1 /proc/loadavg)")
        for who in "${contenders[@]}"; do
            read -r s kb <<<"$(run "$size" "$who")"
            seconds[$who]+="$s "
            memory[$who]=$kb
        done
    done
    declare -A best=()
    for who in "${contenders[@]}"; do
        # shellcheck disable=SC2086
        best[$who]=$(median ${seconds[$who]})
    done
    what="$(printf "%'d" "$count") text avatars $size × $size PNG, $(nproc) cores, median of $rounds rounds in turns"
    at="load average $(median "${loads[@]}") (1 minute)"
    j1=${best[render-j1]} j2=${best[render-j2]}
    echo "| $what, against Pillow | -j 2: $(rate "$j2"), $(mib "${memory[render-j2]}"); -j 1: $(rate "$j1") |" \
        "Pillow $(/usr/bin/python3 -c 'import PIL; print(PIL.__version__)'): $(rate "${best[pillow]}"), $(mib \
        "${memory[pillow]}"); $at | -j 2 $(ratio "${best[pillow]}" "$j2"), -j 1 $(ratio "${best[pillow]}" "$j1") |" \
        "≥ 5× Pillow | $(met "${best[pillow]} >= 5 * $j2") |"
    echo "| $what, against one ImageMagick process | -j 2: $(rate "$j2") | ImageMagick: $(rate "${best[magick]}")," \
        "$(mib "${memory[magick]}") | $(ratio "${best[magick]}" "$j2") faster | — | — |"
    echo "| $what, against DiceBear | -j 2: $(rate "$j2") | DiceBear: $(rate "${best[dicebear]}")," \
        "$(mib "${memory[dicebear]}") | $(ratio "${best[dicebear]}" "$j2") faster | — | — |"
    if [ "$size" = 640 ]; then
        echo "| $what, -j 2 against -j 1 | -j 2: $(rate "$j2") | -j 1: $(rate "$j1"); $at |" \
            "$(ratio "$j1" "$j2") as fast | faster with -j 2 | $(met "$j2 < $j1") |"
    fi
    if [ -n "$earlier" ]; then
        echo "| the same, earlier build | $(rate "${best[earlier]}") | now -j 2 $(ratio "${best[earlier]}" "$j2")" \
            "as fast | bytes now $(du -sb "$work/$size/render-j2" | cut -f1), before $(du -sb \
            "$work/$size/earlier" | cut -f1) | — | — |"
    fi
    unset seconds memory best
done
