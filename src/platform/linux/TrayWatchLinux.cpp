#include "platform/TrayWatch.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X11 tray is whoever owns the screen's tray selection. A new owner announces
// itself with a MANAGER message on the root window; an owner that goes away destroys
// its window. Both arrive on Qt's own connection (it listens for them too), so
// watching them costs nothing while nothing changes.
class X11TrayWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    X11TrayWatch(QObject *parent, xcb_connection_t *connection, std::function<void()> changed)
        : QObject(parent), m_connection(connection), m_changed(std::move(changed))
    {
        // Qt docks its icon on the first screen's tray.
        m_selection = atom("_NET_SYSTEM_TRAY_S0");
        m_manager = atom("MANAGER");
        if (m_selection == XCB_NONE || m_manager == XCB_NONE)
            return;
        followOwner();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11TrayWatch() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_CLIENT_MESSAGE: {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (client->type == m_manager && client->data.data32[1] == m_selection)
                ownerChanged();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event);
            if (m_owner != XCB_NONE && destroyed->window == m_owner)
                ownerChanged();
            break;
        }
        default:
            break;
        }
        return false; // Qt's own tray handling needs the same events
    }

private:
    void ownerChanged()
    {
        followOwner();
        if (m_changed)
            m_changed();
    }

    // Learns of the owner's end from its window's destruction.
    void followOwner()
    {
        const Reply<xcb_get_selection_owner_reply_t> reply(
            xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr),
            &std::free);
        m_owner = reply ? reply->owner : XCB_NONE;
        if (m_owner != XCB_NONE) {
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, m_owner, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(m_connection);
        }
    }

    xcb_atom_t atom(const QByteArray &name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(m_connection,
                                  xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(name.size()), name.constData()),
                                  nullptr),
            &std::free);
        return reply ? reply->atom : XCB_NONE;
    }

    xcb_connection_t *m_connection = nullptr;
    std::function<void()> m_changed;
    xcb_atom_t m_selection = XCB_NONE;
    xcb_atom_t m_manager = XCB_NONE;
    xcb_window_t m_owner = XCB_NONE;
};

} // namespace

void watchTrayChanges(QObject *context, std::function<void()> changed)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && qGuiApp) {
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (xcb_connection_t *connection = x11->connection())
                new X11TrayWatch(context, connection, changed);
        }
    }
    // A tray on the session bus: its watcher's name comes and goes with it.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        auto *watcher = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                                QDBusServiceWatcher::WatchForOwnerChange, context);
        QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, context,
                         [changed = std::move(changed)] {
                             if (changed)
                                 changed();
                         });
    }
}
