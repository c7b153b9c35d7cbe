# Qt modules only this backend needs: the session and system bus (remote control,
# do-not-disturb, logind, GNOME's idle monitor, the tray watcher).
find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
