# Helpers for tests on two monitors side by side, 1280x800 each, on one 2560x800
# screen (TOLVANE_E2E_SCREEN=2560x800): the left one is primary. Sourced after harness.sh.

LEFT_MONITOR="0 0 1280 800"
RIGHT_MONITOR="1280 0 1280 800"

# Splits the screen and waits until the server reports both monitors.
screens_split() {
    xrandr --setmonitor LEFT 1280/338x800/211+0+0 screen
    xrandr --setmonitor RIGHT 1280/338x800/211+1280+0 none
    xrandr --output screen --primary
    e2e_wait_for 10 "two monitors" bash -c '[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ]'
}

# screens_geometry ID: "X Y WIDTH HEIGHT" of a window, on the root.
screens_geometry() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# screens_inside "X Y W H" "MX MY MW MH": the window lies wholly on the monitor.
screens_inside() {
    local x y w h mx my mw mh
    read -r x y w h <<<"$1"
    read -r mx my mw mh <<<"$2"
    [ "$x" -ge "$mx" ] && [ "$y" -ge "$my" ] && [ $((x + w)) -le $((mx + mw)) ] && [ $((y + h)) -le $((my + mh)) ]
}

# screens_in_corner "X Y W H" "MX MY MW MH": on the monitor, in its bottom-right quarter.
screens_in_corner() {
    local x y w h mx my mw mh
    read -r x y w h <<<"$1"
    read -r mx my mw mh <<<"$2"
    screens_inside "$1" "$2" && [ "$x" -ge $((mx + mw / 2)) ] && [ "$y" -ge $((my + mh / 2)) ]
}

# screens_heads_up: the ID of the visible heads-up ("Break in 0:59"), if any.
screens_heads_up() { xdotool search --onlyvisible --name '^Break in ' 2>/dev/null | head -1; }
