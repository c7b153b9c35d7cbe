#!/usr/bin/python3
"""Prints the accessible tree of every application on the accessibility bus, one
line per object: depth, role name, name and description, tab-separated.

Reads AT-SPI over D-Bus directly: the session bus gives the accessibility bus's
address, whose registry lists the applications."""
import sys

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
MAX_DEPTH = 12
MAX_NODES = 2000


def main():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(str(address))
    seen = 0

    def walk(name, path, depth):
        nonlocal seen
        seen += 1
        if depth > MAX_DEPTH or seen > MAX_NODES:
            return
        obj = bus.get_object(name, path, introspect=False)
        props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
        try:
            label = props.Get(ACCESSIBLE, "Name")
            description = props.Get(ACCESSIBLE, "Description")
            role = obj.GetRoleName(dbus_interface=ACCESSIBLE)
            children = obj.GetChildren(dbus_interface=ACCESSIBLE)
        except dbus.DBusException:
            return
        print(f"{depth}\t{role}\t{label}\t{description}")
        for child_name, child_path in children:
            walk(str(child_name), str(child_path), depth + 1)

    walk("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root", 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
