#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader would and prints how many
accessibility events arrived in the given number of seconds.

    atspi_events.py SECONDS [LOG]

Registers for every object, window and focus event, so applications send them, and
counts the event signals; LOG, if given, receives one line per event."""
import sys

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

KINDS = ("object:", "window:", "focus:")


def main():
    seconds = float(sys.argv[1])
    log = open(sys.argv[2], "w") if len(sys.argv) > 2 else None
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(
        dbus_interface="org.a11y.Bus")
    bus = dbus.bus.BusConnection(str(address))
    count = 0

    def on_signal(*args, **kwargs):
        nonlocal count
        interface = kwargs.get("interface", "")
        if not interface.startswith("org.a11y.atspi.Event."):
            return
        count += 1
        if log:
            log.write(f"{interface}.{kwargs.get('member')} {kwargs.get('path')} {args[:1]}\n")

    bus.add_signal_receiver(on_signal, interface_keyword="interface", member_keyword="member",
                            path_keyword="path")
    registry = bus.get_object("org.a11y.atspi.Registry", "/org/a11y/atspi/registry")
    for kind in KINDS:
        # (event, properties to cache, application: empty for all)
        registry.RegisterEvent(kind, dbus.Array([], signature="s"), "", dbus_interface="org.a11y.atspi.Registry")
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    print(count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
