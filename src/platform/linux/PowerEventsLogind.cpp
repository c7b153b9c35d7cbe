#include "platform/ActivityBackends.h"
#include "platform/PowerEvents.h"
#include "platform/UserNotice.h"

#include <QDBusConnection>

namespace {

const QString Login1Service = QStringLiteral("org.freedesktop.login1");
const QString Login1Path = QStringLiteral("/org/freedesktop/login1");
const QString Login1Manager = QStringLiteral("org.freedesktop.login1.Manager");

// Suspend and resume as announced by the login manager on the system bus.
class LogindPowerEvents final : public PowerEvents {
    Q_OBJECT
public:
    explicit LogindPowerEvents(QObject *parent) : PowerEvents(parent)
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            userNotice(QStringLiteral("no system bus: sleep and wake are noticed only by the clock"));
            return;
        }
        // Naming the service makes the bus deliver only signals sent by the name's
        // owner, so no other program can fake a sleep.
        bus.connect(Login1Service, Login1Path, Login1Manager, QStringLiteral("PrepareForSleep"), this,
                    SLOT(onPrepareForSleep(bool)));
    }

private slots:
    void onPrepareForSleep(bool goingToSleep) { emit powerBroadcast(goingToSleep ? Suspending : Resumed); }
};

} // namespace

std::unique_ptr<PowerEvents> createPowerEvents(QObject *parent)
{
    return std::make_unique<LogindPowerEvents>(parent);
}

#include "PowerEventsLogind.moc"
