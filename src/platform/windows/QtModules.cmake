# Qt modules only this backend needs: the control interface's named pipe (Qt's local socket).
find_package(Qt6 6.4 REQUIRED COMPONENTS Network)
