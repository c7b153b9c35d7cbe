#include "platform/QuietWatch.h"

#include "platform/UserNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Inhibited = QStringLiteral("Inhibited");

// The notification service's Inhibited flag (set while the desktop's do-not-disturb
// is on), read once and then followed through its PropertiesChanged signal and the
// service's coming and going. Never polled.
class NotificationInhibitWatch final : public QuietWatch {
    Q_OBJECT
public:
    explicit NotificationInhibitWatch(QObject *parent) : QuietWatch(parent), m_bus(QDBusConnection::sessionBus()) {}

    bool isQuiet() const override { return m_watching && m_inhibited; }

    void setWatching(bool on) override
    {
        if (on == m_watching)
            return;
        m_watching = on;
        if (!on) {
            stopFollowing();
            set(false);
            return;
        }
        if (!m_bus.isConnected()) {
            cannotTell("there is no session bus");
            return;
        }
        // Naming the service makes the bus deliver only what the name's owner sends.
        m_bus.connect(Service, Path, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        m_owner = new QDBusServiceWatcher(Service, m_bus,
                                          QDBusServiceWatcher::WatchForRegistration
                                              | QDBusServiceWatcher::WatchForUnregistration,
                                          this);
        connect(m_owner, &QDBusServiceWatcher::serviceRegistered, this, &NotificationInhibitWatch::read);
        connect(m_owner, &QDBusServiceWatcher::serviceUnregistered, this, [this] { set(false); });
        read();
    }

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
    {
        if (interface != Interface)
            return;
        if (changed.contains(Inhibited))
            set(changed.value(Inhibited).toBool());
        else if (invalidated.contains(Inhibited))
            read();
    }

private:
    void read()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, PropertiesInterface, QStringLiteral("Get"));
        get << Interface << Inhibited;
        // Asking must not start a notification service that is not running.
        get.setAutoStartService(false);
        auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            if (!m_watching)
                return;
            const QDBusPendingReply<QDBusVariant> reply = *done;
            if (reply.isError()) {
                cannotTell(qPrintable(reply.error().message()));
                set(false);
                return;
            }
            set(reply.value().variant().toBool());
        });
    }

    void stopFollowing()
    {
        m_bus.disconnect(Service, Path, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        delete m_owner;
        m_owner = nullptr;
    }

    void set(bool inhibited)
    {
        if (inhibited == m_inhibited)
            return;
        m_inhibited = inhibited;
        emit changed();
    }

    void cannotTell(const char *why)
    {
        if (m_told)
            return;
        m_told = true;
        userNotice({QStringLiteral("the desktop's do-not-disturb state cannot be read (%1); breaks are not held for it"),
                    {QString::fromUtf8(why)}});
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_owner = nullptr;
    bool m_watching = false;
    bool m_inhibited = false;
    bool m_told = false;
};

} // namespace

std::unique_ptr<QuietWatch> createDoNotDisturbWatch(QObject *parent)
{
    return std::make_unique<NotificationInhibitWatch>(parent);
}

#include "DoNotDisturbDBus.moc"
