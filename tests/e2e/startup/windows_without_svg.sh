# The program runs where Qt's SVG module is not installed: with a plugin folder that
# holds every plugin of this machine's Qt but the SVG ones, the tray icon, settings,
# statistics, language, feedback, about box and the break alert all open, and the
# program never maps the SVG module.
source "$TOLVANE_SOURCE_DIR/tests/e2e/harness.sh"
source "$TOLVANE_SOURCE_DIR/tests/e2e/dialogs.sh"
e2e_setup
system_plugins=$(/usr/lib/qt6/bin/qtpaths -query QT_INSTALL_PLUGINS)
for folder in "$system_plugins"/*/; do
    mkdir -p "$E2E_ROOT/plugins/$(basename "$folder")"
    for plugin in "$folder"*; do
        case $(basename "$plugin") in *svg*) continue ;; esac
        ln -s "$plugin" "$E2E_ROOT/plugins/$(basename "$folder")/"
    done
done
# Qt takes its folders from a qt.conf beside the program.
printf '[Paths]\nPlugins=%s\n' "$E2E_ROOT/plugins" >"$E2E_PROGRAM_DIR/qt.conf"
e2e_start_desktop
e2e_start_app
pid=$E2E_APP_PID
e2e_wait_status_window "$pid"
e2e_wait_for 15 "the tray icon" bash -c 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"'
windows() { xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | sort; }
new_windows() { comm -13 <(echo "$before") <(windows); }
# The waits below run in a shell of their own.
export pid
export -f windows new_windows
svg_mapped() { grep -E 'Qt6Svg|libqsvg' "/proc/$pid/maps" | awk '{ print $6 }' | sort -u || true; }
before=$(windows)
export before
# Tray menu positions from the bottom.
for item in "7 Settings" "6 Statistics" "4 Language" "3 Feedback" "2 About" "8 Alert"; do
    e2e_tray_menu_item "${item%% *}"
    e2e_wait_for 15 "the ${item#* } window" bash -c '[ -n "$(new_windows)" ]'
    sleep 0.5 # its pictures are drawn once it is shown
    mapped=$(svg_mapped)
    [ -z "$mapped" ] || e2e_fail "the ${item#* } window brought in the SVG module: $mapped"
    [ "${item#* }" = Alert ] && break
    for id in $(new_windows); do
        xdotool windowactivate --sync "$id" 2>/dev/null || true
        xdotool key Escape
    done
    e2e_wait_for 10 "the ${item#* } window to close" bash -c '[ -z "$(new_windows)" ]'
done
kill -0 "$pid" || e2e_fail "the program ended"
echo "ok: every window without the SVG module"
