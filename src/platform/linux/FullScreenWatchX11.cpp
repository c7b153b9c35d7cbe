#include "platform/DisplaySession.h"
#include "platform/QuietWatch.h"
#include "platform/UserNotice.h"
#include "platform/linux/X11Session.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

struct ConnectionCloser {
    void operator()(xcb_connection_t *connection) const noexcept { xcb_disconnect(connection); }
};

// Whether the focused window is full screen, from the window manager's hints: the
// root window's _NET_ACTIVE_WINDOW and that window's _NET_WM_STATE. Both are followed
// through PropertyNotify events, on Qt's connection when there is one (its events then
// come through Qt's event stream), else on a connection of our own. An event mask
// belongs to a connection, and Qt's already selects on the root and on its own
// windows: the property bit is only added where it is missing, and only that is taken
// back. Nothing runs while neither property changes.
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
        xcb_connection_t *connection = X11Session::qtConnection();
        std::unique_ptr<xcb_connection_t, ConnectionCloser> own;
        if (connection) {
            screenNumber = qtScreenNumber();
        } else {
            own.reset(xcb_connect(nullptr, &screenNumber));
            if (!own || xcb_connection_has_error(own.get())) {
                cannotTell("no X11 display");
                return;
            }
            connection = own.get();
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem; ++i)
            xcb_screen_next(&screens);
        if (!screens.rem) {
            cannotTell("no X11 screen");
            return;
        }
        m_connection = connection;
        m_own = std::move(own);
        m_root = screens.data->root;
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_stateAtom = atom("_NET_WM_STATE");
        m_fullScreenAtom = atom("_NET_WM_STATE_FULLSCREEN");
        m_rootSelected = select(m_root);
        if (m_own) {
            m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection),
                                                           QSocketNotifier::Read);
            connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { drain(); });
        } else {
            // Qt's handlers pass over property changes of windows that are not its own.
            m_tap = std::make_unique<X11Session::EventTap>([this](const void *event) {
                note(static_cast<const xcb_generic_event_t *>(event));
                return false;
            });
        }
        followActiveWindow();
        drain();
    }

    void stop()
    {
        if (!m_connection)
            return;
        m_notifier.reset();
        m_tap.reset();
        if (m_own) {
            m_own.reset(); // the server forgets our event masks with the connection
        } else if (X11Session::qtConnection() == m_connection) {
            if (m_active != XCB_NONE && m_activeSelected)
                unselect(m_active);
            if (m_rootSelected)
                unselect(m_root);
        }
        m_connection = nullptr;
        m_root = XCB_NONE;
        m_active = XCB_NONE;
        m_rootSelected = false;
        m_activeSelected = false;
        m_activeMoved = false;
        m_stateMoved = false;
        setFullScreen(false);
    }

    // The screen DISPLAY names, which Qt's connection was opened with too.
    static int qtScreenNumber()
    {
        char *host = nullptr;
        int display = 0;
        int screen = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &screen))
            return 0;
        std::free(host);
        return screen;
    }

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    // Adds the property bit to our connection's event mask on window; true when it was
    // missing (and so is ours to take back). A window that has just gone answers with
    // nothing and is left alone.
    bool select(xcb_window_t window)
    {
        const std::optional<uint32_t> mask = eventMask(window);
        if (!mask || (*mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
            return false;
        setEventMask(window, *mask | XCB_EVENT_MASK_PROPERTY_CHANGE);
        return true;
    }

    void unselect(xcb_window_t window)
    {
        if (const std::optional<uint32_t> mask = eventMask(window))
            setEventMask(window, *mask & ~uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE));
    }

    std::optional<uint32_t> eventMask(xcb_window_t window)
    {
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_get_window_attributes_reply_t> reply(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, window), &error),
            &std::free);
        std::free(error);
        if (!reply)
            return std::nullopt;
        return reply->your_event_mask;
    }

    void setEventMask(xcb_window_t window, uint32_t mask)
    {
        // A window that has just gone answers with an error, dropped here rather than
        // left among Qt's events.
        const xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_discard_reply(m_connection, cookie.sequence);
        xcb_flush(m_connection);
    }

    // Reads a property of 32-bit values; empty when the window or property is not there.
    std::vector<uint32_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, name, type, 0, 64), &error),
            &std::free);
        std::free(error);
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
            if (m_active != XCB_NONE && m_activeSelected)
                unselect(m_active);
            m_active = window;
            m_activeSelected = m_active != XCB_NONE && select(m_active);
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

    void note(const xcb_generic_event_t *event)
    {
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
            return;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        const bool before = m_activeMoved || m_stateMoved;
        if (notify->window == m_root && notify->atom == m_activeAtom)
            m_activeMoved = true;
        else if (m_active != XCB_NONE && notify->window == m_active && notify->atom == m_stateAtom)
            m_stateMoved = true;
        // Qt's events are answered once Qt has handed them all out, not inside its filter.
        if (!m_own && !before && (m_activeMoved || m_stateMoved))
            QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
    }

    void drain()
    {
        if (!m_connection)
            return;
        if (m_own) {
            if (xcb_connection_has_error(m_own.get())) {
                cannotTell("the X11 connection was lost");
                stop();
                return;
            }
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_own.get())) {
                note(event);
                std::free(event);
            }
        }
        const bool activeMoved = std::exchange(m_activeMoved, false);
        const bool stateMoved = std::exchange(m_stateMoved, false);
        if (activeMoved)
            followActiveWindow();
        else if (stateMoved)
            readState();
        // On our own connection the replies read above may have brought events in with
        // them, which the socket will not announce again.
        if (m_own && (activeMoved || stateMoved))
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

    xcb_connection_t *m_connection = nullptr; // Qt's, or m_own
    std::unique_ptr<xcb_connection_t, ConnectionCloser> m_own;
    std::unique_ptr<X11Session::EventTap> m_tap;
    std::unique_ptr<QSocketNotifier> m_notifier;
    xcb_window_t m_root = XCB_NONE;
    xcb_window_t m_active = XCB_NONE;
    xcb_atom_t m_activeAtom = XCB_NONE;
    xcb_atom_t m_stateAtom = XCB_NONE;
    xcb_atom_t m_fullScreenAtom = XCB_NONE;
    bool m_rootSelected = false;
    bool m_activeSelected = false;
    bool m_activeMoved = false;
    bool m_stateMoved = false;
    bool m_fullScreen = false;
    bool m_hintsSeen = false;
    bool m_told = false;
};

} // namespace

std::unique_ptr<QuietWatch> createFullScreenWatch(QObject *parent)
{
    return std::make_unique<X11FullScreenWatch>(parent);
}
