#include "platform/ActivityBackends.h"
#include "platform/DisplaySession.h"
#include "platform/PointerSource.h"
#include "platform/linux/X11Session.h"

#include <X11/Xlib.h>

namespace {

// Reads the pointer over a connection of its own, so it never disturbs the
// toolkit's event stream.
class X11PointerSource final : public PointerSource {
public:
    explicit X11PointerSource(X11Session::DisplayHandle display) : m_display(std::move(display)) {}

    std::optional<QPoint> cursorPosition() override
    {
        Display *display = m_display.get();
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int winX = 0;
        int winY = 0;
        unsigned int mask = 0;
        // A false result only says the pointer is on another screen's root; its
        // coordinates there are still the ones to compare.
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
        if (root == 0)
            return std::nullopt;
        return QPoint(rootX, rootY);
    }

private:
    X11Session::DisplayHandle m_display;
};

class UnreadablePointerSource final : public PointerSource {
public:
    std::optional<QPoint> cursorPosition() override { return std::nullopt; }
};

} // namespace

std::unique_ptr<PointerSource> createPointerSource()
{
    // XWayland would show the cursor only over X11 windows; the compositor's idle
    // notifications serve instead.
    if (DisplaySession::current() == DisplaySession::Kind::Wayland)
        return std::make_unique<UnreadablePointerSource>();
    if (auto display = X11Session::open())
        return std::make_unique<X11PointerSource>(std::move(display));
    X11Session::warnActivityUnseen("No X11 display");
    return std::make_unique<UnreadablePointerSource>();
}
