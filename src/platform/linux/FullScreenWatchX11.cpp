#include "platform/DisplaySession.h"
#include "platform/QuietWatch.h"
#include "platform/UserNotice.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const noexcept { xcb_disconnect(connection); }
};

// Whether the focused window is full screen, from the window manager's hints: the
// root window's _NET_ACTIVE_WINDOW and that window's _NET_WM_STATE. Both are followed
// through PropertyNotify events on a connection of our own (so the event masks we
// set are ours alone); nothing runs while neither changes.
class X11FullScreenWatch final : public QuietWatch {
public:
    explicit X11FullScreenWatch(QObject *parent) : QuietWatch(parent) {}

    ~X11FullScreenWatch() override { stop(); }

    bool isQuiet() const override { return m_fullScreen; }

    void setWatching(bool on) override
    {
        if (on)
            start();
        else
            stop();
    }

private:
    void start()
    {
        if (m_connection)
            return;
        // On a Wayland desktop X11 sees only the windows that run through XWayland:
        // a native full-screen window would go unnoticed, so nothing is claimed.
        if (DisplaySession::current() != DisplaySession::Kind::X11) {
            cannotTell("this desktop does not tell programs about full-screen windows");
            return;
        }
        int screenNumber = 0;
        std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, &screenNumber));
        if (!connection || xcb_connection_has_error(connection.get())) {
            cannotTell("no X11 display");
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem) {
            cannotTell("no X11 screen");
            return;
        }
        m_connection = std::move(connection);
        m_root = screens.data->root;
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_stateAtom = atom("_NET_WM_STATE");
        m_fullScreenAtom = atom("_NET_WM_STATE_FULLSCREEN");
        select(m_root, true);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection.get()),
                                                       QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
        followActiveWindow();
        drain();
    }

    void stop()
    {
        if (!m_connection)
            return;
        m_notifier.reset();
        m_connection.reset(); // the server forgets our event masks with the connection
        m_root = XCB_NONE;
        m_active = XCB_NONE;
        setFullScreen(false);
    }

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection.get(),
                                  xcb_intern_atom(m_connection.get(), 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    void select(xcb_window_t window, bool on)
    {
        const uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
        // Unchecked: a window that has just gone answers with an error event, read and dropped.
        xcb_change_window_attributes(m_connection.get(), window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection.get());
    }

    // Reads a property of 32-bit values; empty when the window or property is not there.
    std::vector<uint32_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_connection.get(),
                                   xcb_get_property(m_connection.get(), 0, window, name, type, 0, 64), nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return {};
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
    }

    bool managerNamesFocusedWindow()
    {
        const std::vector<uint32_t> supported = property(m_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
        return std::find(supported.begin(), supported.end(), m_activeAtom) != supported.end();
    }

    void followActiveWindow()
    {
        const std::vector<uint32_t> active = property(m_root, m_activeAtom, XCB_ATOM_WINDOW);
        // No window may have the focus yet at start-up; only a manager that does not
        // offer the hint at all leaves us unable to tell.
        if (active.empty() && !m_hintsSeen && !managerNamesFocusedWindow()) {
            cannotTell("the window manager does not name the focused window");
        } else {
            m_hintsSeen = true;
        }
        const xcb_window_t window = active.empty() ? XCB_NONE : active.front();
        if (window != m_active) {
            if (m_active != XCB_NONE)
                select(m_active, false);
            m_active = window;
            if (m_active != XCB_NONE)
                select(m_active, true);
        }
        readState();
    }

    void readState()
    {
        bool fullScreen = false;
        if (m_active != XCB_NONE) {
            for (const uint32_t state : property(m_active, m_stateAtom, XCB_ATOM_ATOM))
                fullScreen = fullScreen || state == m_fullScreenAtom;
        }
        setFullScreen(fullScreen);
    }

    void drain()
    {
        if (!m_connection)
            return;
        if (xcb_connection_has_error(m_connection.get())) {
            cannotTell("the X11 connection was lost");
            stop();
            return;
        }
        bool activeMoved = false;
        bool stateMoved = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get())) {
            if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
                const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                if (notify->window == m_root && notify->atom == m_activeAtom)
                    activeMoved = true;
                else if (notify->window == m_active && notify->atom == m_stateAtom)
                    stateMoved = true;
            }
            std::free(event);
        }
        if (activeMoved)
            followActiveWindow();
        else if (stateMoved)
            readState();
        // The replies read above may have brought events in with them, which the socket
        // will not announce again.
        if (activeMoved || stateMoved)
            QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
    }

    void setFullScreen(bool on)
    {
        if (on == m_fullScreen)
            return;
        m_fullScreen = on;
        emit changed();
    }

    void cannotTell(const char *why)
    {
        if (m_told)
            return;
        m_told = true;
        userNotice({QStringLiteral("full-screen windows cannot be seen (%1); breaks are not held for them"),
                    {QString::fromUtf8(why)}});
    }

    std::unique_ptr<xcb_connection_t, ConnectionCloser> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_active = XCB_NONE;
    xcb_atom_t m_activeAtom = XCB_NONE;
    xcb_atom_t m_stateAtom = XCB_NONE;
    xcb_atom_t m_fullScreenAtom = XCB_NONE;
    bool m_fullScreen = false;
    bool m_hintsSeen = false;
    bool m_told = false;
};

} // namespace

std::unique_ptr<QuietWatch> createFullScreenWatch(QObject *parent)
{
    return std::make_unique<X11FullScreenWatch>(parent);
}
