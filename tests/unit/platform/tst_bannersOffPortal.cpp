/*
 * Starts a private dbus-daemon, points the session bus at it, and checks the watch from
 * createBannersOffWatch() against a fake settings portal on a second connection. The tests change
 * the fake portal's value, or send signals past it, and poll isQuiet() until the watch has caught
 * up. Where nothing is supposed to change, they first wait for m_counter, which listens on the
 * session bus connection, to show that the signals have arrived. Warnings are gathered in
 * g_warnings between init() and cleanup(), so that a test can count how often the watch
 * complained.
 */
#include "platform/QuietWatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Namespace = QStringLiteral("org.gnome.desktop.notifications");
const QString Key = QStringLiteral("show-banners");

// Global because a Qt message handler is a plain function with nowhere to keep state; init()
// empties it before each test and data row.
QStringList g_warnings;

// Messages of other types are dropped, not passed on, while this handler is installed.
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

// Looks for part of the watch's warning, so a change to that wording has to be made here too, or
// the checks for zero lines would no longer prove anything.
int cannotTellLines()
{
    return int(g_warnings.filter(QStringLiteral("do-not-disturb switch cannot be read")).size());
}

QDBusMessage settingChanged(const QString &space, const QString &key, bool value)
{
    QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, QStringLiteral("SettingChanged"));
    // The QDBusVariant wrapper makes the third argument travel as a D-Bus variant; a bare bool
    // would go out as a boolean and change the signal's signature.
    signal << space << key << QVariant::fromValue(QDBusVariant(value));
    return signal;
}

// A stand-in desktop portal on its own connection to the test's bus.
class PortalStandIn final : public QDBusVirtualObject {
public:
    // ReadOne answers both read methods, ReadOnly knows Read but not ReadOne, and WithoutKey
    // answers reads with NotFound.
    enum class Kind { ReadOne, ReadOnly, WithoutKey };

    PortalStandIn(const QString &address, Kind kind, bool showBanners)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("portal"))), m_kind(kind), m_show(showBanners)
    {
    }
    ~PortalStandIn() override
    {
        // Given up explicitly because m_bus still refers to the connection here:
        // disconnectFromBus() alone does not close it while such a reference remains.
        m_bus.unregisterService(Service);
        m_bus.unregisterObject(Path);
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    }

    bool start()
    {
        // The object comes first, so that a client which sees the name appear can call it at once.
        return m_bus.registerVirtualObject(Path, this) && m_bus.registerService(Service);
    }
    void setShowBanners(bool show)
    {
        // Stored before the signal goes out, so that a read prompted by the signal already gets
        // the new value.
        m_show = show;
        m_bus.send(settingChanged(Namespace, Key, show));
    }
    void send(const QDBusMessage &message) { m_bus.send(message); }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false makes Qt DBus answer the caller with an error of its own.
        if (message.interface() != Interface)
            return false;
        const QVariantList args = message.arguments();
        const bool ours = args.size() == 2 && args[0] == Namespace && args[1] == Key;
        QDBusMessage reply;
        // Tested before the key, so that this kind looks like a portal lacking the method, not the
        // setting.
        if (message.member() == QStringLiteral("ReadOne") && m_kind == Kind::ReadOnly)
            reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no ReadOne here"));
        else if (!ours || m_kind == Kind::WithoutKey)
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                             QStringLiteral("Requested setting not found"));
        else if (message.member() == QStringLiteral("ReadOne"))
            reply = message.createReply(QVariant::fromValue(QDBusVariant(m_show)));
        else if (message.member() == QStringLiteral("Read")) // older portals wrap the value once more
            reply = message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(m_show)))));
        else
            return false;
        return connection.send(reply);
    }

private:
    QDBusConnection m_bus;
    Kind m_kind;
    bool m_show;
};

// Counts every SettingChanged that reaches the watch's own connection, from anyone:
// once a later one has arrived, the watch has seen the earlier ones too.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    // Runs on through all tests and is not reset; compare it with a value taken earlier in the
    // same test.
    int seen = 0;
public slots:
    void onSignal(const QDBusMessage &) { ++seen; }
};

} // namespace

// GNOME's do-not-disturb through a stand-in portal on a bus of the test's own.
class TestBannersOffPortal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // With --nofork the daemon stays our child, so cleanupTestCase() can kill it;
        // --print-address writes the address that is read below.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000))
            QSKIP("dbus-daemon is not installed");
        QVERIFY(m_daemon.waitForReadyRead(5000));
        m_address = QString::fromLatin1(m_daemon.readLine().trimmed());
        QVERIFY(!m_address.isEmpty());
        // Before anything asks for the session bus, so that nothing reaches the real one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLatin1());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        // The empty service name accepts any sender, so the impostor's signals are counted as
        // well.
        QVERIFY(QDBusConnection::sessionBus().connect(QString(), Path, Interface, QStringLiteral("SettingChanged"),
                                                      &m_counter, SLOT(onSignal(QDBusMessage))));
    }
    void init()
    {
        g_warnings.clear();
        m_previous = qInstallMessageHandler(keepWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }
    void cleanupTestCase()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    void followsTheSwitch_data()
    {
        QTest::addColumn<PortalStandIn::Kind>("kind");
        QTest::newRow("ReadOne") << PortalStandIn::Kind::ReadOne;
        QTest::newRow("a portal with Read only") << PortalStandIn::Kind::ReadOnly;
    }
    void followsTheSwitch()
    {
        QFETCH(PortalStandIn::Kind, kind);
        PortalStandIn portal(m_address, kind, false);
        QVERIFY(portal.start());
        auto watch = createBannersOffWatch();
        QSignalSpy changed(watch.get(), &QuietWatch::changed);
        QVERIFY(!watch->isQuiet());
        watch->setWatching(true);
        QTRY_VERIFY(watch->isQuiet()); // banners off at the start
        portal.setShowBanners(true);
        QTRY_VERIFY(!watch->isQuiet());
        portal.setShowBanners(false);
        QTRY_VERIFY(watch->isQuiet());
        // One each for the first read (quiet), banners on (not quiet) and banners off (quiet).
        QCOMPARE(changed.size(), 3);

        // Another setting, or the same one in another namespace, changes nothing.
        portal.setShowBanners(true);
        QTRY_VERIFY(!watch->isQuiet());
        const int before = m_counter.seen;
        portal.send(settingChanged(QStringLiteral("org.gnome.desktop.interface"), Key, false));
        portal.send(settingChanged(Namespace, QStringLiteral("show-in-lock-screen"), false));
        // Without this wait the next check could pass simply because the signals had not arrived
        // yet.
        QTRY_COMPARE(m_counter.seen, before + 2);
        QVERIFY(!watch->isQuiet());

        // Not followed any more: never quiet, whatever the portal says.
        watch->setWatching(false);
        portal.setShowBanners(false);
        // The two unrelated signals above plus this one make three.
        QTRY_COMPARE(m_counter.seen, before + 3);
        QVERIFY(!watch->isQuiet());
        // For the portal with Read only, this also means that falling back from the UnknownMethod
        // error to Read gives no warning.
        QCOMPARE(cannotTellLines(), 0);
    }

    // Anyone on the bus can send the portal's signal; only the portal's is taken.
    void signalsFromOthersIgnored()
    {
        PortalStandIn portal(m_address, PortalStandIn::Kind::ReadOne, false);
        QVERIFY(portal.start());
        auto watch = createBannersOffWatch();
        watch->setWatching(true);
        QTRY_VERIFY(watch->isQuiet()); // the first read is in
        // Banners go on first so that the impostor's "off" would show: if it were accepted, the
        // watch would turn quiet.
        portal.setShowBanners(true);
        QTRY_VERIFY(!watch->isQuiet());
        QDBusConnection impostor = QDBusConnection::connectToBus(m_address, QStringLiteral("impostor"));
        QVERIFY(impostor.isConnected());
        const int before = m_counter.seen;
        impostor.send(settingChanged(Namespace, Key, false));
        // Messages on one connection keep their order, so the answer to this blocking call proves
        // that the bus took the signal before it. The marker, sent afterwards by the portal,
        // therefore arrives last.
        QVERIFY(impostor.interface()->isServiceRegistered(Service).value()); // the bus has it
        portal.send(settingChanged(QStringLiteral("org.example.marker"), Key, false));
        QTRY_COMPARE(m_counter.seen, before + 2);
        QVERIFY(!watch->isQuiet());
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }

    // No portal at first: never quiet, said once; a portal that starts later is read,
    // and one that goes away leaves nothing held.
    void portalComesAndGoes()
    {
        auto watch = createBannersOffWatch();
        watch->setWatching(true);
        QTRY_COMPARE(cannotTellLines(), 1);
        QVERIFY(!watch->isQuiet());
        {
            // The inner block ends the portal's life: its destructor releases the name while the
            // watch is still following.
            PortalStandIn portal(m_address, PortalStandIn::Kind::ReadOne, false);
            QVERIFY(portal.start());
            QTRY_VERIFY(watch->isQuiet());
        }
        QTRY_VERIFY(!watch->isQuiet());
        // Losing the portal adds no second warning.
        QCOMPARE(cannotTellLines(), 1);
    }

    void portalWithoutTheKey()
    {
        // Banners are off here, yet that value is never sent, so a quiet watch would mean the
        // error was misread.
        PortalStandIn portal(m_address, PortalStandIn::Kind::WithoutKey, false);
        QVERIFY(portal.start());
        auto watch = createBannersOffWatch();
        watch->setWatching(true);
        QTRY_COMPARE(cannotTellLines(), 1);
        QVERIFY(!watch->isQuiet());
    }

private:
    QProcess m_daemon;
    QString m_address;
    SignalCounter m_counter;
    QtMessageHandler m_previous = nullptr;
};

QTEST_GUILESS_MAIN(TestBannersOffPortal)
#include "tst_bannersOffPortal.moc"
