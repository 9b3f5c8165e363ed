# Sourced by the Wine tests and the harness: a Wine prefix set up like a
# Chinese Windows, fresh for every run and torn down with its processes.
#
# `wineboot --init` takes some ten seconds, so a pristine template prefix is
# made once per machine, user, Wine version and settings below, and shared by
# every build folder (nothing ever runs in it afterwards); every run gets a copy
# of its own: runs start clean, side by side. The prefix is some 700 MB of
# Wine's own programs and libraries, which no test writes to, so the copy links
# those files and copies only the rest (registry, settings).

WINE_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# No menu entries or file associations on the host, and no offers to install
# Mono or Gecko, which would wait for a click.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export WINEDEBUG=-all

readonly FONT_SUBSTITUTES='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'

# The template in the user's cache folder, named after the Wine version and
# the settings that make it. The tests' private home folders are not the cache.
wine_template() {
    local cache=${XDG_CACHE_HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)/.cache}
    local version settings
    version=$(wine --version 2>/dev/null | tr -cs 'A-Za-z0-9.' '-')
    settings=$( (declare -f build_wine_template substitute_chinese_fonts own_profile_folders
        echo "$WINEDLLOVERRIDES") | sha256sum | cut -c 1-12)
    echo "$cache/qq-avatar-maker/wine-prefix-${version%-}-$settings"
}

# A Chinese Windows has the Song and Kai faces the windows name; Wine's
# nearest are the AR PL fonts.
substitute_chinese_fonts() {
    local face
    for face in 宋体 SimSun NSimSun 新宋体; do
        wine reg add "$FONT_SUBSTITUTES" /v "$face" /d 'AR PL UMing CN' /f
    done
    for face in 楷体_GB2312 楷体 KaiTi; do
        wine reg add "$FONT_SUBSTITUTES" /v "$face" /d 'AR PL UKai CN' /f
    done
}

build_wine_template() {
    local template=$1
    rm -rf "$template" "$template.new"
    mkdir -p "$template.new"
    (
        export WINEPREFIX=$template.new
        wine wineboot --init
        substitute_chinese_fonts
        # The registry reaches its files when the server ends.
        wineserver -w
    ) >/dev/null 2>&1 || return 1
    own_profile_folders "$template.new"
    mv "$template.new" "$template"
}

# Wine links Documents, Desktop and the like to the home folder of the moment,
# a private one that is gone after the build: plain folders instead, as in a
# new Windows profile.
own_profile_folders() {
    local link
    find "$1/drive_c/users" -type l | while read -r link; do
        rm "$link"
        mkdir "$link"
    done
}

# The lock keeps builds and tests started side by side, in any build folder,
# from making it twice.
ensure_wine_template() {
    local template=$1
    mkdir -p "$(dirname "$template")"
    (
        flock 9
        if [ ! -d "$template" ]; then
            build_wine_template "$template" || { echo "cannot make the Wine prefix $template" >&2; exit 1; }
        fi
    ) 9>"$template.lock"
}

readonly WINE_BINARIES='.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|ax\|tlb\|nls\|ds\|msstyles\)'

# Exports WINEPREFIX: a fresh copy of the template beside it (links need the
# same file system), at the screen DPI QQAM_WINE_DPI when it is set.
start_wine_prefix() {
    local template=$1 file
    ensure_wine_template "$template" || return 1
    mkdir -p "$template-runs"
    WINEPREFIX=$(mktemp -d "$template-runs/XXXXXX")
    export WINEPREFIX
    # A shared lock: copies go side by side, but never while the template is rebuilt.
    (
        flock -s 9
        cp -al "$template/." "$WINEPREFIX"
        (cd "$template" && find . -type f ! -iregex "$WINE_BINARIES") | while IFS= read -r file; do
            cp -a --remove-destination "$template/$file" "$WINEPREFIX/$file"
        done
    ) 9>"$template.lock"
    [ -z "${QQAM_WINE_DPI:-}" ] || set_wine_dpi "$QQAM_WINE_DPI"
    [ -z "${QQAM_WINE_CAPTION_HEIGHT:-}" ] || set_wine_caption_height "$QQAM_WINE_CAPTION_HEIGHT"
}

# A screen scaled the way a user sets it in Windows' display settings.
set_wine_dpi() {
    wine_reg_add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1"
}

# A caption bar of the given height in pixels, as a larger text setting or
# another theme makes it; Windows keeps the metric in negative twips.
set_wine_caption_height() {
    wine_reg_add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionHeight /d "$((-15 * $1))"
}

# A setting the run depends on: quiet when it takes, and Wine's own words
# when it does not, so that a test never fails without saying why.
wine_reg_add() {
    local said
    said=$(wine reg add "$@" /f 2>&1) || { echo "wine reg add $1 failed: $said" >&2; return 1; }
}

# Ends every process of the prefix and waits for its server to go.
end_wine_prefix() {
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] || return 0
    # No server may be left to end: a test may have waited for it to go.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}

# Puts the given command before the EXIT trap already set, so that Wine's
# processes end before the display they draw on.
prepend_exit_trap() {
    local previous
    eval "previous=$(trap -p EXIT | sed -e 's/^trap -- //' -e 's/ EXIT$//')"
    trap "$1; ${previous:-}" EXIT
}
