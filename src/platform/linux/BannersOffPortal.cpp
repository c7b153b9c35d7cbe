#include "platform/QuietWatch.h"

#include "platform/UserNotice.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString SettingChanged = QStringLiteral("SettingChanged");
const QString Namespace = QStringLiteral("org.gnome.desktop.notifications");
const QString Key = QStringLiteral("show-banners");

// Portals before ReadOne wrap Read's answer in one variant more.
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 3 && value.canConvert<QDBusVariant>() && value.typeId() == qMetaTypeId<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

// GNOME's own do-not-disturb switch turns notification banners off. Its settings
// store is read through the desktop portal, which any desktop may run, so that no
// settings library is needed: read once, then followed through SettingChanged and
// the portal's coming and going. Never polled.
class BannersOffWatch final : public QuietWatch {
    Q_OBJECT
public:
    explicit BannersOffWatch(QObject *parent) : QuietWatch(parent), m_bus(QDBusConnection::sessionBus()) {}

    bool isQuiet() const override { return m_watching && m_bannersOff; }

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
        // Naming the service makes the bus deliver only what the name's owner sends:
        // anyone else on the bus could send the same signal.
        m_bus.connect(Service, Path, Interface, SettingChanged, this,
                      SLOT(settingChanged(QDBusMessage)));
        m_owner = new QDBusServiceWatcher(Service, m_bus,
                                          QDBusServiceWatcher::WatchForRegistration
                                              | QDBusServiceWatcher::WatchForUnregistration,
                                          this);
        connect(m_owner, &QDBusServiceWatcher::serviceRegistered, this, [this] { read(true); });
        connect(m_owner, &QDBusServiceWatcher::serviceUnregistered, this, [this] { set(false); });
        read(true);
    }

private slots:
    // The whole message: a value of any type reaches here, and take() judges it.
    void settingChanged(const QDBusMessage &message)
    {
        const QVariantList args = message.arguments();
        if (args.size() == 3 && args[0] == Namespace && args[1] == Key)
            take(unwrapped(args[2]));
    }

private:
    void read(bool readOne)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                           readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
        call << Namespace << Key;
        auto *pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this, [this, readOne](QDBusPendingCallWatcher *done) {
            done->deleteLater();
            if (!m_watching)
                return;
            const QDBusPendingReply<QDBusVariant> reply = *done;
            if (reply.isError()) {
                if (readOne && reply.error().type() == QDBusError::UnknownMethod) {
                    read(false); // a portal older than ReadOne
                    return;
                }
                cannotTell(qPrintable(reply.error().message()));
                set(false);
                return;
            }
            take(unwrapped(reply.value().variant()));
        });
    }

    void take(const QVariant &showBanners)
    {
        if (showBanners.typeId() != QMetaType::Bool) {
            cannotTell("show-banners is not a yes or no");
            set(false);
            return;
        }
        set(!showBanners.toBool());
    }

    void stopFollowing()
    {
        m_bus.disconnect(Service, Path, Interface, SettingChanged, this,
                         SLOT(settingChanged(QDBusMessage)));
        delete m_owner;
        m_owner = nullptr;
    }

    void set(bool bannersOff)
    {
        if (bannersOff == m_bannersOff)
            return;
        m_bannersOff = bannersOff;
        emit changed();
    }

    void cannotTell(const char *why)
    {
        if (m_told)
            return;
        m_told = true;
        userNotice({QStringLiteral("GNOME's do-not-disturb switch cannot be read through the desktop portal (%1); "
                                   "breaks are not held for it"),
                    {QString::fromUtf8(why)}});
    }

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_owner = nullptr;
    bool m_watching = false;
    bool m_bannersOff = false;
    bool m_told = false;
};

} // namespace

std::unique_ptr<QuietWatch> createBannersOffWatch(QObject *parent)
{
    return std::make_unique<BannersOffWatch>(parent);
}

#include "BannersOffPortal.moc"
