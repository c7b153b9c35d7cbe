#include "platform/ActivityBackends.h"
#include "platform/PowerEvents.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString Login1 = QStringLiteral("org.freedesktop.login1");

// Another client of the bus, as a separate connection.
QDBusConnection connectPeer(const QString &name)
{
    return QDBusConnection::connectToBus(QString::fromLocal8Bit(qgetenv("DBUS_SYSTEM_BUS_ADDRESS")), name);
}

void sendPrepareForSleep(QDBusConnection &bus, bool goingToSleep)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << goingToSleep;
    QVERIFY(bus.send(signal));
}

} // namespace

class TestLogindPowerEvents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS"), "run on a private bus"); }

    void sleepAndWakeFromTheLoginManager()
    {
        QDBusConnection owner = connectPeer(QStringLiteral("login-manager"));
        QVERIFY(owner.isConnected());
        QVERIFY(owner.registerService(Login1));

        const auto power = createPowerEvents();
        QSignalSpy spy(power.get(), &PowerEvents::powerBroadcast);
        waitForSubscription();

        sendPrepareForSleep(owner, true);
        sendPrepareForSleep(owner, false);
        QTRY_COMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), PowerEvents::Suspending);
        QCOMPARE(spy.at(1).at(0).toInt(), PowerEvents::Resumed);

        owner.unregisterService(Login1);
        QDBusConnection::disconnectFromBus(QStringLiteral("login-manager"));
    }

    // Only the owner of the login manager's name may announce sleep; the same signal
    // from anyone else is ignored, whether the name has an owner or not.
    void sameSignalFromOthersIsIgnored()
    {
        QDBusConnection impostor = connectPeer(QStringLiteral("impostor"));
        QVERIFY(impostor.isConnected());
        const auto power = createPowerEvents();
        QSignalSpy spy(power.get(), &PowerEvents::powerBroadcast);
        waitForSubscription();

        sendPrepareForSleep(impostor, true);
        QTest::qWait(300);
        QCOMPARE(spy.size(), 0);

        QDBusConnection owner = connectPeer(QStringLiteral("login-manager-2"));
        QVERIFY(owner.registerService(Login1));
        QTest::qWait(100);
        sendPrepareForSleep(impostor, true);
        sendPrepareForSleep(owner, false); // sent after the impostor's: once it arrives, that one had its chance
        QTRY_COMPARE(spy.size(), 1);
        QTest::qWait(100);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), PowerEvents::Resumed);

        owner.unregisterService(Login1);
        QDBusConnection::disconnectFromBus(QStringLiteral("login-manager-2"));
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }

private:
    // The subscription's match rule reaches the bus asynchronously; a round trip on
    // the same connection afterwards makes sure it is in place.
    static void waitForSubscription() { QDBusConnection::systemBus().interface()->isServiceRegistered(Login1); }
};

QTEST_GUILESS_MAIN(TestLogindPowerEvents)
#include "tst_logindPowerEvents.moc"
