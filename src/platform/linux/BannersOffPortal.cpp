#include "platform/linux/BusFlagWatch.h"

#include <QDBusError>
#include <QDBusMessage>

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
// settings library is needed.
class BannersOffWatch final : public BusFlagWatch {
    Q_OBJECT
public:
    explicit BannersOffWatch(QObject *parent)
        : BusFlagWatch(parent, Service,
                       Sentence(QStringLiteral("GNOME's do-not-disturb switch cannot be read through the desktop "
                                               "portal (%1); breaks are not held for it")))
    {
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
    void followChanges(bool on) override
    {
        // Naming the service makes the bus deliver only what the name's owner sends:
        // anyone else on the bus could send the same signal.
        if (on)
            bus().connect(Service, Path, Interface, SettingChanged, this, SLOT(settingChanged(QDBusMessage)));
        else
            bus().disconnect(Service, Path, Interface, SettingChanged, this, SLOT(settingChanged(QDBusMessage)));
    }

    void read() override { read(true); }

    void read(bool readOne)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                           readOne ? QStringLiteral("ReadOne") : QStringLiteral("Read"));
        call << Namespace << Key;
        ask(
            call, [this](const QDBusPendingReply<QDBusVariant> &reply) { take(unwrapped(reply.value().variant())); },
            [this, readOne](const QDBusError &error) {
                if (!readOne || error.type() != QDBusError::UnknownMethod)
                    return false;
                read(false); // a portal older than ReadOne
                return true;
            });
    }

    void take(const QVariant &showBanners)
    {
        if (showBanners.typeId() != QMetaType::Bool) {
            cannotTell(QStringLiteral("show-banners is not a yes or no"));
            set(false);
            return;
        }
        set(!showBanners.toBool());
    }
};

} // namespace

std::unique_ptr<QuietWatch> createBannersOffWatch(QObject *parent)
{
    return std::make_unique<BannersOffWatch>(parent);
}

#include "BannersOffPortal.moc"
