#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>
#include <memory>

typedef struct _XDisplay Display;
struct xcb_connection_t;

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

// Qt's own display, when a GUI application runs on X11 with an Xlib display: requests
// on it cost no connection of our own, but its events come only through an EventTap.
// Use it from the GUI thread only. nullptr otherwise.
Display *qtDisplay();
// Qt's own xcb connection, on the same terms as qtDisplay(); nullptr otherwise.
xcb_connection_t *qtConnection();

// Shows each event of Qt's connection (the bytes as the server sent them) to handle,
// in the GUI thread; the events handle returns true for are kept from Qt.
class EventTap final : public QAbstractNativeEventFilter {
public:
    explicit EventTap(std::function<bool(const void *event)> handle);
    ~EventTap() override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    std::function<bool(const void *)> m_handle;
};

// Says once per run, on stderr, that mouse and keyboard activity cannot be seen.
void warnActivityUnseen(const char *reason);

} // namespace X11Session
