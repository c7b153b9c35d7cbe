#!/bin/sh
# ctest's CMAKE_CROSSCOMPILING_EMULATOR for the Windows build: runs one Windows
# program under Wine. scripts/windows.sh sets WINEPREFIX, WINEPATH, QT_PLUGIN_PATH
# and DISPLAY (Xvfb) for the whole run.
exec /usr/lib/wine/wine64 "$@"
