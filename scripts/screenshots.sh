#!/usr/bin/env bash
# Pictures of the running program, taken from a copy of the built program (in build/,
# or the folder given last) in a virtual X display with a window manager and a tray.
#
#   screenshots.sh [BUILD]              the README's pictures in docs/screenshots/: the
#                                       status window and the break alert
#   screenshots.sh --languages [BUILD]  every window in every shipped language at 1x and
#                                       2x scale, into BUILD/screenshots/ with an
#                                       index.html to page through
#   TOLVANE_SHOT_LANGUAGES="German,Portuguese (Brazil)" and TOLVANE_SHOT_SCALES="2"
#   narrow a run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=readme
if [ "${1:-}" = --languages ]; then
    mode=languages
    shift
fi
build=$(cd "${1:-$root/build}" && pwd)

if [ "${TOLVANE_SHOTS_INSIDE:-}" != 1 ]; then
    if [ $mode = languages ]; then
        TOLVANE_SHOTS_INSIDE=1 exec dbus-run-session -- "$0" --languages "$build"
    fi
    TOLVANE_SHOTS_INSIDE=1 exec dbus-run-session -- "$0" "$build"
fi

. "$root/scripts/lib/virtual_desktop.sh"
VD_NAME=screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-shots.XXXXXX")
pids=()
program_pid=
cleanup() {
    vd_stop_all
    rm -rf "$work"
}
trap cleanup EXIT

# A program copy in its own home, so the user's files stay untouched.
mkdir -p "$work/program" "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/tolvane" "$build/tolvane-post" "$build/tolvane-sound" "$build/tolvane-stats" "$work/program/"
cp -r "$root/resources/." "$work/program/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
export LANGUAGE=en LANG=C.UTF-8 LC_ALL=C.UTF-8

# settings LANGUAGE-FILE: the idle row on and the language chosen, beside the program
# for a build-folder copy and in the user's folder for a package build.
settings() {
    local dir
    for dir in "$work/program" "$work/config/QUARNIX/Tolvane"; do
        mkdir -p "$dir"
        printf '[Settings]\r\nShowIdleTime=ON\r\nLanguageFile=%s\r\n' "$1" >"$dir/settings.ini"
        rm -f "$dir/Tolvane.log"
    done
}

status_window() { xdotool search --onlyvisible --name '^Tolvane$' 2>/dev/null | head -1 || true; }
program_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | sort || true; }

# start_program: runs the copy and waits for its status window.
start_program() {
    "$work/program/tolvane" >"$work/output.txt" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    vd_wait_for 15 "the status window" bash -c "[ -n \"\$(xdotool search --onlyvisible --pid $program_pid)\" ]"
    sleep 3 # a few ticks, so the idle row shows a count
}

stop_program() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
}

# tray_menu DOWNS: opens the tray menu and walks DOWNS enabled items down (no Return).
tray_menu() {
    eval "$(xdotool search --onlyvisible --class trayer | head -1 | xargs xdotool getwindowgeometry --shell)"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 0.8
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
}

# new_window BEFORE: waits for a window of the program that is not in BEFORE; prints it.
new_window() {
    local before=$1 deadline=$((SECONDS + 10)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(comm -13 <(echo "$before") <(program_windows) | tail -1)
        if [ -n "$id" ]; then
            sleep 0.8 # painted and placed
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "screenshots: no new window appeared" >&2
    return 1
}

shoot() { /usr/bin/import -frame -window "$1" "$2"; }

readme_pictures() {
    local out=$root/docs/screenshots status alert before
    vd_start_x "$work" 1024x640
    vd_start_desktop tray
    xdotool mousemove 300 300
    settings ""
    start_program
    status=$(status_window)
    mkdir -p "$out"
    shoot "$status" "$out/status-window.png"
    before=$(program_windows)
    # Test Alert: the sixth enabled item (Enable, Pause for, Reset Work Time, Show Window,
    # Stay on Top, Test Alert).
    tray_menu 6
    xdotool key Return
    alert=$(new_window "$before")
    sleep 6.5 # past the five-second hold, so the button reads "Start Working"
    shoot "$alert" "$out/alert.png"
    echo "screenshots: saved $out/status-window.png and $out/alert.png"
}

declare -A locales=([English]=en_US [German]=de_DE [French]=fr_FR [Spanish]=es_ES [Turkish]=tr_TR
    [Italian]=it_IT ["Portuguese (Brazil)"]=pt_BR [Dutch]=nl_NL [Polish]=pl_PL [Czech]=cs_CZ
    [Swedish]=sv_SE [Russian]=ru_RU [Ukrainian]=uk_UA [Hungarian]=hu_HU [Japanese]=ja_JP
    ["Chinese (Simplified)"]=zh_CN [Korean]=ko_KR [Arabic]=ar_EG [Hebrew]=he_IL)

# language_pictures LANGUAGE SCALE OUT: one picture per window, named so that a folder
# listing pages through them in the order a user meets them.
language_pictures() {
    local language=$1 scale=$2 out=$3 before id question
    local prefix="$out/${language// /_}-${scale}x"
    # A first start: the language comes from the locale, as on the user's desktop;
    # a language without a known locale is chosen in the settings instead.
    local locale=${locales[$language]:-}
    local lang=C.UTF-8
    if [ -n "$locale" ]; then
        settings ""
        lang=$locale.UTF-8
    else
        settings "$language.lang.txt"
    fi
    LANGUAGE= LC_ALL= LANG=$lang QT_SCALE_FACTOR=$scale start_program
    shoot "$(status_window)" "$prefix-1-status.png"

    # The menu and its Pause for submenu, from the screen while they are open.
    tray_menu 2
    # A submenu opens towards where lines end: to the left in Arabic and Hebrew.
    case $language in
    Arabic* | Hebrew*) xdotool key Left ;;
    *) xdotool key Right ;;
    esac
    sleep 0.5
    /usr/bin/import -window root "$prefix-2-menu.png"
    xdotool key Escape Escape
    sleep 0.3

    # Dialogs by their place among the enabled items: Settings... 7, Statistics... 8,
    # Language... 10, Send Feedback... 11, About 12; each closes with Escape.
    local entry downs name
    for entry in 7:3-settings 8:3b-statistics 10:4-language 11:5-feedback 12:6-about; do
        downs=${entry%%:*} name=${entry#*:}
        before=$(program_windows)
        tray_menu "$downs"
        xdotool key Return
        if id=$(new_window "$before"); then
            shoot "$id" "$prefix-$name.png"
            if [ "$name" = 4-language ]; then
                # Another language and OK: the restart question, answered No. The list
                # is sorted; from its last item the other one is above.
                local last
                last=$( (echo English; ls "$root/resources/Languages" | sed -n 's/\.lang\.txt$//p') | sort -f | tail -1)
                if [ "$language" = "$last" ]; then xdotool key Up; else xdotool key Down; fi
                before=$(program_windows)
                xdotool key Return
                if question=$(new_window "$before"); then
                    shoot "$question" "$prefix-4b-restart-question.png"
                    xdotool key Escape # No
                    sleep 0.3
                fi
            fi
            xdotool key Escape
            sleep 0.5
        fi
    done

    before=$(program_windows)
    tray_menu 6
    xdotool key Return
    if id=$(new_window "$before"); then
        shoot "$id" "$prefix-7-alert-hold.png"
        sleep 6
        shoot "$id" "$prefix-8-alert.png"
        xdotool key Return
    fi
    stop_program
}

all_languages() {
    local out=$build/screenshots languages scales language scale
    # A full run starts afresh; a narrowed one adds to or replaces its own pictures.
    [ -n "${TOLVANE_SHOT_LANGUAGES:-}${TOLVANE_SHOT_SCALES:-}" ] || rm -rf "$out"
    mkdir -p "$out"
    if [ -n "${TOLVANE_SHOT_LANGUAGES:-}" ]; then
        IFS=, read -r -a languages <<<"$TOLVANE_SHOT_LANGUAGES"
    else
        languages=(English)
        for language in "$root"/resources/Languages/*.lang.txt; do
            language=${language##*/}
            languages+=("${language%.lang.txt}")
        done
    fi
    read -r -a scales <<<"${TOLVANE_SHOT_SCALES:-1 2}"
    for scale in "${scales[@]}"; do
        # Room for the largest dialog at this scale.
        mkdir -p "$work/x$scale" # a folder of its own: the display number file must be new
        vd_start_x "$work/x$scale" "$((1280 * scale))x$((800 * scale))"
        vd_start_desktop tray
        xdotool mousemove 300 300
        for language in "${languages[@]}"; do
            echo "screenshots: $language at ${scale}x"
            language_pictures "$language" "$scale" "$out"
        done
        vd_stop_all
        pids=()
    done
    {
        echo '<!DOCTYPE html><meta charset="utf-8"><title>Tolvane windows by language</title>'
        for picture in "$out"/*.png; do
            picture=${picture##*/}
            echo "<h2>${picture%.png}</h2><img src=\"$picture\">"
        done
    } >"$out/index.html"
    echo "screenshots: $(ls "$out" | grep -c '\.png$') pictures in $out (index.html pages through them)"
}

if [ $mode = languages ]; then
    all_languages
else
    readme_pictures
fi
