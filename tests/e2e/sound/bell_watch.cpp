// Prints one line "bell" for every bell rung on the X display, so a whole-program
// test can tell that the program gave its default beep.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    int event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    Display *display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, nullptr);
    if (!display) {
        std::fputs("bell_watch: cannot open the display with XKB\n", stderr);
        return 1;
    }
    XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent next;
        XNextEvent(display, &next);
        if (next.type == event && reinterpret_cast<XkbEvent *>(&next)->any.xkb_type == XkbBellNotify) {
            std::puts("bell");
            std::fflush(stdout);
        }
    }
}
