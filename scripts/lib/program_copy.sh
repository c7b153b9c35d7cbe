# Sourced. program_copy PROGRAM FOLDER copies the tray program into FOLDER with what
# it finds beside itself when run: the helpers it starts, the language files and
# sounds, and the PNG icons drawn at build time. A copy keeps a measured or traced run
# away from the build's own settings and log.
program_copy() {
    local program=$1 folder=$2 from
    from=$(dirname "$program")
    mkdir -p "$folder"
    cp "$program" "$folder/"
    local helper
    for helper in tolvane-post tolvane-sound tolvane-stats; do
        if [ -x "$from/$helper" ]; then cp "$from/$helper" "$folder/"; fi
    done
    cp -r "$(dirname "${BASH_SOURCE[0]}")/../../resources/." "$folder/"
    if compgen -G "$from/icons/*.png" >/dev/null; then
        mkdir -p "$folder/icons"
        cp "$from"/icons/*.png "$folder/icons/"
    fi
}
