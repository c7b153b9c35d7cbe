/*
 * Watches for user activity over a Wayland connection of its own. connectWayland collects the seat
 * and an idle protocol from the registry, and gives up with null if either is lacking. The source
 * then asks for a notification after one second of idleness, and a socket notifier drives
 * readEvents on the Qt event loop. Dispatched events set the latch, which takeActivity queries. A
 * connection error ends the watching for good and is reported once through lost.
 */
#include "platform/ActivitySource.h"
#include "platform/IdleLatch.h"
#include "platform/UserNotice.h"
#include "platform/linux/IdleSources.h"

#include <QSocketNotifier>

#include <cstring>

#include <wayland-client.h>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace {

// One second: the tick's length, and the shortest wait that keeps a busy or idle
// user from waking the program more than once a second.
constexpr std::chrono::milliseconds IdleTimeout{1000};

// Lets a unique_ptr own the connection, so that early returns close it too.
struct DisplayCloser {
    void operator()(wl_display *display) const noexcept { wl_display_disconnect(display); }
};
using DisplayHandle = std::unique_ptr<wl_display, DisplayCloser>;

// What the registry offers us.
struct Globals {
    wl_seat *seat = nullptr;
    ext_idle_notifier_v1 *extNotifier = nullptr;
    org_kde_kwin_idle *kdeIdle = nullptr;
};

// Binds the first global of each wanted kind; the null tests keep a second seat from replacing the
// first and leaking its proxy.
void onGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    // The first seat is the user's; version 1 is all we need from it.
    if (!globals->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!globals->extNotifier && std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0)
        globals->extNotifier = static_cast<ext_idle_notifier_v1 *>(
            wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
    else if (!globals->kdeIdle && std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0)
        globals->kdeIdle = static_cast<org_kde_kwin_idle *>(
            wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
}

// Does nothing, but the slot has to be filled, because libwayland calls through the listener for
// each removal.
void onGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {onGlobal, onGlobalRemove};

// The compositor tells us when the user has been idle for a second and when they
// come back; nothing else passes on this connection.
class WaylandIdleSource final : public ActivitySource {
public:
    // Takes over the display, the registry and the bound globals. The seat and at least one of the
    // two idle protocols must be set, as connectWayland checks.
    WaylandIdleSource(DisplayHandle display, wl_registry *registry, Globals globals, QObject *parent)
        : ActivitySource(parent), m_display(std::move(display)), m_registry(registry), m_globals(globals)
    {
        // Globals announced later (a seat plugged in) must not reach the caller's
        // stack, where the first announcements went.
        wl_registry_set_user_data(m_registry, &m_globals);
        const uint32_t timeout = static_cast<uint32_t>(IdleTimeout.count());
        // If the compositor offers both protocols, the ext one is used and the KDE one stays bound
        // but idle.
        if (m_globals.extNotifier) {
            m_extNotification = ext_idle_notifier_v1_get_idle_notification(m_globals.extNotifier, timeout,
                                                                            m_globals.seat);
            ext_idle_notification_v1_add_listener(m_extNotification, &ExtListener, this);
            m_mechanism = QStringLiteral("ext-idle-notify-v1");
        } else {
            m_kdeTimeout = org_kde_kwin_idle_get_idle_timeout(m_globals.kdeIdle, m_globals.seat, timeout);
            org_kde_kwin_idle_timeout_add_listener(m_kdeTimeout, &KdeListener, this);
            m_mechanism = QStringLiteral("org_kde_kwin_idle");
        }
        // The latch gets its start time before any event can reach it, since events are dispatched
        // only from readEvents.
        m_latch.started(IdleLatch::Clock::now());
        // Requests sit in a client-side buffer until flushed; without this the compositor might
        // not learn of the subscription.
        wl_display_flush(m_display.get());
        m_notifier = std::make_unique<QSocketNotifier>(wl_display_get_fd(m_display.get()), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readEvents(); });
    }

    ~WaylandIdleSource() override
    {
        // The notifier goes first, while its descriptor is still open. Then the notification
        // objects go before the globals that made them, and the flush sends these last requests
        // before m_display closes the connection.
        m_notifier.reset();
        if (m_extNotification)
            ext_idle_notification_v1_destroy(m_extNotification);
        if (m_kdeTimeout)
            org_kde_kwin_idle_timeout_release(m_kdeTimeout);
        destroyGlobals(m_globals);
        wl_registry_destroy(m_registry);
        wl_display_flush(m_display.get());
    }

    // Static, so that connectWayland can also release a partly filled set when no source gets
    // built. Null members are skipped.
    static void destroyGlobals(const Globals &globals)
    {
        if (globals.extNotifier)
            ext_idle_notifier_v1_destroy(globals.extNotifier);
        if (globals.kdeIdle)
            org_kde_kwin_idle_destroy(globals.kdeIdle);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
    }

    bool canSeeActivity() const override { return !m_broken; }
    bool takeActivity() override { return m_latch.take(IdleLatch::Clock::now()); }
    QString mechanism() const override { return m_mechanism; }

private:
    void readEvents()
    {
        wl_display *display = m_display.get();
        // Events may already be queued (read during a roundtrip); then there is
        // nothing to read, only to dispatch.
        if (wl_display_prepare_read(display) == 0 && wl_display_read_events(display) < 0)
            return fail();
        // Runs the listener callbacks for what was read or already queued. If the read was
        // skipped, the socket stays readable and the notifier fires again.
        if (wl_display_dispatch_pending(display) < 0)
            return fail();
        wl_display_flush(display);
    }

    // Reports a broken connection once. The flag is set before lost is emitted, so a receiver that
    // asks canSeeActivity already gets false.
    void fail()
    {
        if (m_broken)
            return;
        m_broken = true;
        // A dead socket stays readable, so an enabled notifier would fire again and again.
        m_notifier->setEnabled(false);
        userNotice({QStringLiteral("the Wayland compositor's connection failed (error %1): activity cannot be seen "
                                   "any more"),
                    {QString::number(wl_display_get_error(m_display.get()))}});
        emit lost();
    }

    // In these four callbacks, data is the source itself, as passed to add_listener. Both
    // protocols feed the same latch, so the rest of the class need not know which is in use.
    static void onIdled(void *data, ext_idle_notification_v1 *) { static_cast<WaylandIdleSource *>(data)->m_latch.idled(); }
    static void onResumed(void *data, ext_idle_notification_v1 *) { static_cast<WaylandIdleSource *>(data)->m_latch.resumed(); }
    static void onKdeIdle(void *data, org_kde_kwin_idle_timeout *) { static_cast<WaylandIdleSource *>(data)->m_latch.idled(); }
    static void onKdeResumed(void *data, org_kde_kwin_idle_timeout *) { static_cast<WaylandIdleSource *>(data)->m_latch.resumed(); }
    static constexpr ext_idle_notification_v1_listener ExtListener = {onIdled, onResumed};
    static constexpr org_kde_kwin_idle_timeout_listener KdeListener = {onKdeIdle, onKdeResumed};

    // Declared first and so destroyed last, after the notifier that watches its descriptor.
    DisplayHandle m_display;
    wl_registry *m_registry = nullptr;
    Globals m_globals;
    ext_idle_notification_v1 *m_extNotification = nullptr;
    org_kde_kwin_idle_timeout *m_kdeTimeout = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Built with the same timeout that is sent to the compositor, so both work from one idle
    // threshold.
    IdleLatch m_latch{IdleTimeout};
    QString m_mechanism;
    bool m_broken = false;
};

} // namespace

namespace IdleSources {

std::unique_ptr<ActivitySource> connectWayland(QObject *parent)
{
    // WAYLAND_DISPLAY, or the compositor's default socket.
    DisplayHandle display(wl_display_connect(nullptr));
    if (!display)
        return nullptr;
    wl_registry *registry = wl_display_get_registry(display.get());
    Globals globals;
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    // The roundtrip waits until the compositor has announced its present globals, so a member
    // still null afterwards was not on offer.
    if (wl_display_roundtrip(display.get()) < 0 || !globals.seat || (!globals.extNotifier && !globals.kdeIdle)) {
        // Proxies must go before the connection, which closes when display leaves scope on return.
        WaylandIdleSource::destroyGlobals(globals);
        wl_registry_destroy(registry);
        return nullptr;
    }
    return std::make_unique<WaylandIdleSource>(std::move(display), registry, globals, parent);
}

} // namespace IdleSources
