#include "platform/ActivitySource.h"
#include "platform/IdleLatch.h"
#include "platform/UserNotice.h"
#include "platform/linux/IdleSources.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>

namespace {

const QString Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr std::chrono::milliseconds IdleTimeout{1000};
constexpr int CallTimeoutMs = 2000;

// GNOME's idle monitor: a watch that fires after one idle second and, each time it
// has, a one-shot watch that fires when the user is back. Watches belong to our bus
// connection; when the monitor's owner changes they are gone and are set up again.
class MutterIdleSource final : public ActivitySource {
    Q_OBJECT
public:
    explicit MutterIdleSource(QObject *parent)
        : ActivitySource(parent), m_bus(QDBusConnection::sessionBus()),
          m_ownerWatch(Service, m_bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        // Naming the service lets only the monitor's owner fire our watches.
        m_bus.connect(Service, Path, Interface, QStringLiteral("WatchFired"), this, SLOT(onWatchFired(uint)));
        connect(&m_ownerWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &, const QString &newOwner) { ownerChanged(newOwner); });
    }

    bool setUp()
    {
        m_latch.started(IdleLatch::Clock::now());
        m_idleWatch = 0;
        m_activeWatch = 0;
        const QDBusReply<uint> idle = call(QStringLiteral("AddIdleWatch"), {QVariant::fromValue<quint64>(IdleTimeout.count())});
        if (!idle.isValid())
            return false;
        m_idleWatch = idle.value();
        // The idle watch fires when the idle time reaches a second; a user already
        // idle longer may never make it fire, so ask once.
        const QDBusReply<quint64> idleTime = call(QStringLiteral("GetIdletime"), {});
        if (idleTime.isValid() && idleTime.value() >= quint64(IdleTimeout.count()))
            becameIdle();
        return true;
    }

    bool canSeeActivity() const override { return !m_broken; }
    bool takeActivity() override { return m_latch.take(IdleLatch::Clock::now()); }
    QString mechanism() const override { return QStringLiteral("org.gnome.Mutter.IdleMonitor"); }

private slots:
    void onWatchFired(uint id)
    {
        if (id == 0)
            return;
        if (id == m_idleWatch) {
            becameIdle();
        } else if (id == m_activeWatch) {
            m_activeWatch = 0; // one-shot: the monitor has dropped it
            m_latch.resumed();
        }
    }

private:
    QDBusMessage call(const QString &method, const QVariantList &args) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Interface, method);
        message.setArguments(args);
        return m_bus.call(message, QDBus::Block, CallTimeoutMs);
    }

    void becameIdle()
    {
        m_latch.idled();
        if (m_activeWatch != 0 || m_activeWatchPending)
            return;
        // Asynchronous: the tray must not wait on the bus while the user is away.
        m_activeWatchPending = true;
        QDBusMessage message = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("AddUserActiveWatch"));
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            m_activeWatchPending = false;
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isValid())
                m_activeWatch = reply.value();
            else
                loseMonitor();
        });
    }

    void ownerChanged(const QString &newOwner)
    {
        if (newOwner.isEmpty() || !setUp())
            loseMonitor();
        else if (m_broken) {
            m_broken = false;
            userNotice(QStringLiteral("GNOME's idle monitor is back: activity is seen again"));
        }
    }

    void loseMonitor()
    {
        if (m_broken)
            return;
        m_broken = true;
        userNotice(QStringLiteral("GNOME's idle monitor went away: activity cannot be seen any more"));
        emit lost();
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher m_ownerWatch;
    IdleLatch m_latch{IdleTimeout};
    uint m_idleWatch = 0;
    uint m_activeWatch = 0;
    bool m_activeWatchPending = false;
    bool m_broken = false;
};

} // namespace

namespace IdleSources {

std::unique_ptr<ActivitySource> connectMutter(QObject *parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(Service).value())
        return nullptr;
    auto source = std::make_unique<MutterIdleSource>(parent);
    if (!source->setUp())
        return nullptr;
    return source;
}

} // namespace IdleSources

#include "MutterIdleSource.moc"
