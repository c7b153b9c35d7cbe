#pragma once

#include <memory>

typedef struct _XDisplay Display;

namespace X11Session {

struct DisplayCloser {
    void operator()(Display *display) const noexcept;
};
// A connection of this program's own to the X server, closed when it goes.
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// Whether the program runs on X11: the Qt platform is "xcb", or, without a GUI
// application object, DISPLAY is set.
bool available();

// A new connection to the display the program runs on; nullptr when there is none.
DisplayHandle open();

// Says once per run, on stderr, that mouse and keyboard activity cannot be seen.
void warnActivityUnseen(const char *reason);

} // namespace X11Session
