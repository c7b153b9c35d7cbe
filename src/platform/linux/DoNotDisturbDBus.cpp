/*
 * Takes the quiet flag from the notification service's Inhibited property. The base class decides
 * when to connect and when to ask; here followChanges() hooks up the PropertiesChanged signal and
 * read() fetches the value with Get, both ending in set().
 */
#include "platform/linux/BusFlagWatch.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString PropertiesChanged = QStringLiteral("PropertiesChanged");
const QString Inhibited = QStringLiteral("Inhibited");

// The notification service's Inhibited flag, set while the desktop's do-not-disturb is on.
class NotificationInhibitWatch final : public BusFlagWatch {
    Q_OBJECT
public:
    explicit NotificationInhibitWatch(QObject *parent)
        : BusFlagWatch(parent, Service,
                       Sentence(QStringLiteral("the desktop's do-not-disturb state cannot be read (%1); "
                                               "breaks are not held for it")))
    {
    }

private slots:
    // The parameter types must match the SLOT strings in followChanges(), which are looked up at
    // run time.
    void propertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
    {
        // The signal serves every interface of the object and names the one concerned in its first
        // argument.
        if (interface != Interface)
            return;
        // A signal may carry the new value, used directly, or only list the name as invalidated,
        // which takes a fresh Get.
        if (changed.contains(Inhibited))
            set(changed.value(Inhibited).toBool());
        else if (invalidated.contains(Inhibited))
            read();
    }

private:
    void followChanges(bool on) override
    {
        // Naming the service makes the bus deliver only what the name's owner sends.
        if (on)
            bus().connect(Service, Path, PropertiesInterface, PropertiesChanged, this,
                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        else
            bus().disconnect(Service, Path, PropertiesInterface, PropertiesChanged, this,
                             SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }

    void read() override
    {
        QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, PropertiesInterface, QStringLiteral("Get"));
        get << Interface << Inhibited;
        // Asking must not start a notification service that is not running.
        get.setAutoStartService(false);
        // No failure handler is given, so a service that is not running or lacks the property
        // makes ask() report once and set false. If the service registers later, the base class
        // calls read() again.
        ask(get, [this](const QDBusPendingReply<QDBusVariant> &reply) { set(reply.value().variant().toBool()); });
    }
};

} // namespace

// The service is not asked anything until setWatching(true); before that isQuiet() is false.
std::unique_ptr<QuietWatch> createDoNotDisturbWatch(QObject *parent)
{
    return std::make_unique<NotificationInhibitWatch>(parent);
}

#include "DoNotDisturbDBus.moc"
