// The control interface on a private session bus: a fake program behind it, a
// client on a connection of its own, as a script would be.
#include "platform/RemoteControl.h"
#include "platform/linux/RemoteControlDBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// The service name, object path and interface name all derive from this id, so publisher and
// client meet only when both use the same one.
const QString AppId = QStringLiteral("test.example.Tolvane");

// Plays the program behind the interface: it records each command as text and gives back whatever
// answer the test has set. A test can so check both what crossed the bus and what came back.
class FakeHandler final : public ControlHandler {
public:
    ControlStatus status() const override { return current; }
    ControlAnswer pause(int minutes) override
    {
        calls << QStringLiteral("Pause %1").arg(minutes);
        return answer;
    }
    ControlAnswer resume() override { return record(QStringLiteral("Resume")); }
    ControlAnswer resetWorkTime() override { return record(QStringLiteral("ResetWorkTime")); }
    ControlAnswer showWindow() override { return record(QStringLiteral("ShowWindow")); }
    ControlAnswer testAlert() override { return record(QStringLiteral("TestAlert")); }

    ControlAnswer record(const QString &call)
    {
        calls << call;
        return answer;
    }

    // A test changes the program's state by writing here, then calls statusChanged() on the
    // endpoint to have it looked at.
    ControlStatus current;
    ControlAnswer answer;
    QStringList calls;
};

// Counts PropertiesChanged signals seen on the client's connection.
class SignalCounter : public QObject {
    Q_OBJECT
public:
    QList<QVariantMap> changes;
public slots:
    // PropertiesChanged is one signal shared by all interfaces of an object and names the
    // interface in its first argument, hence the filter. It has to be a real slot, since the bus
    // connection finds it by its signature text.
    void changed(const QString &interface, const QVariantMap &properties, const QStringList &)
    {
        if (interface == ControlNames::interface(AppId))
            changes << properties;
    }
};

// The fixed offset of 3600 seconds, +01:00, keeps the expected time texts the same whatever time
// zone the machine is in. pausedUntil stays unset.
ControlStatus workingStatus()
{
    ControlStatus s;
    s.state = QStringLiteral("working");
    s.countdownRunning = true;
    s.nextBreakAt = QDateTime(QDate(2026, 1, 5), QTime(14, 20), QTimeZone(3600));
    s.workSecondsLeft = 600;
    s.workPeriodSeconds = 1200;
    s.idleSeconds = 3;
    return s;
}

} // namespace

// init() and cleanup() give each test a fresh endpoint and client. Both ends live in this process
// but talk through the session bus, so waits must keep the event loop running.
class TestControlBus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namesFollowTheApplicationId();
    void introspectable();
    void callsReachTheHandler();
    void refusalsAreErrorsWithText();
    void propertiesReadBack();
    void changesAreAnnouncedOnlyWhenTheyDiffer();
    void secondPublisherIsTurnedAway();
    void nothingRunning();

private:
    QDBusMessage callRaw(const QString &interface, const QString &member, const QVariantList &args = {});

    // Declared before the endpoint that is published with it, so that it is destroyed after the
    // endpoint.
    FakeHandler m_handler;
    std::unique_ptr<ControlEndpoint> m_endpoint;
    // QDBusConnection has no default constructor, so it needs a name here; init() assigns the real
    // connection before each test.
    QDBusConnection m_clientBus{QString()};
    std::unique_ptr<RemoteControlDBus::Client> m_client;
};

void TestControlBus::init()
{
    // The fake gets its status and answer before it is published, so the endpoint never meets what
    // the last test left behind.
    m_handler.calls.clear();
    m_handler.answer = ControlAnswer::done();
    m_handler.current = workingStatus();
    m_endpoint = publishControl(AppId, m_handler);
    QVERIFY(m_endpoint);
    m_clientBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    QVERIFY(m_clientBus.isConnected());
    m_client = std::make_unique<RemoteControlDBus::Client>(AppId, m_clientBus);
}

void TestControlBus::cleanup()
{
    // The client goes before the endpoint, so it does not see the program leave during teardown.
    // Resetting an endpoint that a test has already dropped does nothing.
    m_client.reset();
    m_endpoint.reset();
    // connectToBus hands back an existing connection when the name is already in use, so the name
    // is given up here for the next init().
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
}

// Goes around the Client class, so tests can send calls it would not make and read the bare error
// names. BlockWithGui keeps handling events during the wait, which lets objects of this thread
// answer; a plain Block would hold them up.
QDBusMessage TestControlBus::callRaw(const QString &interface, const QString &member, const QVariantList &args)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(ControlNames::service(AppId), ControlNames::path(AppId), interface, member);
    message.setArguments(args);
    return m_clientBus.call(message, QDBus::BlockWithGui, 5000);
}

void TestControlBus::namesFollowTheApplicationId()
{
    QCOMPARE(ControlNames::service(AppId), QStringLiteral("test.example.Tolvane"));
    QCOMPARE(ControlNames::path(AppId), QStringLiteral("/test/example/Tolvane"));
    QCOMPARE(ControlNames::interface(AppId), QStringLiteral("test.example.Tolvane.Control1"));
    // Characters a bus name cannot hold, and an element starting with a digit.
    QCOMPARE(ControlNames::service(QStringLiteral("org.my-maker.7up")), QStringLiteral("org.my_maker._7up"));
    // Path elements may hold only letters, digits and underscores, so the path is built from the
    // cleaned names, with slashes for dots.
    QCOMPARE(ControlNames::path(QStringLiteral("org.my-maker.7up")), QStringLiteral("/org/my_maker/_7up"));
}

void TestControlBus::introspectable()
{
    const QDBusMessage reply = callRaw(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    const QString xml = reply.arguments().value(0).toString();
    QVERIFY2(xml.contains(QStringLiteral("<interface name=\"test.example.Tolvane.Control1\">")), qPrintable(xml));
    // Looks for the name attributes alone, so their order and the types around them stay free; a
    // missing one is printed as the failure text.
    for (const char *part : {"name=\"Pause\"", "name=\"Resume\"", "name=\"ResetWorkTime\"", "name=\"ShowWindow\"",
                             "name=\"TestAlert\"", "name=\"State\"", "name=\"NextBreakAt\"", "name=\"PausedUntil\"",
                             "name=\"IdleSeconds\"", "name=\"PropertiesChanged\""})
        QVERIFY2(xml.contains(QLatin1String(part)), part);
}

void TestControlBus::callsReachTheHandler()
{
    QCOMPARE(m_client->call(ControlClient::Call::Pause, 30).outcome, ControlClient::Outcome::Done);
    QCOMPARE(m_client->call(ControlClient::Call::Pause, 0).outcome, ControlClient::Outcome::Done);
    for (auto call : {ControlClient::Call::Resume, ControlClient::Call::ResetWorkTime, ControlClient::Call::ShowWindow,
                      ControlClient::Call::TestAlert})
        QCOMPARE(m_client->call(call).outcome, ControlClient::Outcome::Done);
    // Other integer types reach it too (callers differ in what they send).
    QCOMPARE(callRaw(ControlNames::interface(AppId), QStringLiteral("Pause"), {qint64(45)}).type(),
             QDBusMessage::ReplyMessage);
    // Compares the whole list, so a call that is lost, doubled, out of order or carries a changed
    // number fails. The 0 has to arrive as 0, and the 64-bit 45 reads the same as a plain int.
    const QStringList expected{"Pause 30", "Pause 0", "Resume", "ResetWorkTime", "ShowWindow", "TestAlert", "Pause 45"};
    QCOMPARE(m_handler.calls, expected);
}

void TestControlBus::refusalsAreErrorsWithText()
{
    // The handler's refusal crosses the bus as an error: its kind becomes the end of the error
    // name, after the interface name and ".Error.", and its sentence becomes the message the
    // client reads back.
    m_handler.answer = {ControlAnswer::NotNow, QStringLiteral("The break alert is open.")};
    const auto reply = m_client->call(ControlClient::Call::Pause, 30);
    QCOMPARE(reply.outcome, ControlClient::Outcome::Refused);
    QCOMPARE(reply.message.english(), QStringLiteral("The break alert is open."));
    const QDBusMessage raw = callRaw(ControlNames::interface(AppId), QStringLiteral("TestAlert"));
    QCOMPARE(raw.errorName(), QStringLiteral("test.example.Tolvane.Control1.Error.NotNow"));

    // Malformed calls never reach the handler.
    m_handler.calls.clear();
    // A string of digits is not converted to a number, and a missing or a surplus argument is
    // refused in the same way.
    QCOMPARE(callRaw(ControlNames::interface(AppId), QStringLiteral("Pause"), {QStringLiteral("30")}).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(callRaw(ControlNames::interface(AppId), QStringLiteral("Pause")).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(callRaw(ControlNames::interface(AppId), QStringLiteral("Resume"), {1}).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(callRaw(ControlNames::interface(AppId), QStringLiteral("Quit")).errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    // Set takes its value wrapped in a variant, hence QDBusVariant. The int inside does not fit
    // the text property State either, but the error expected is the one about writing.
    QCOMPARE(callRaw(properties, QStringLiteral("Set"),
                     {ControlNames::interface(AppId), QStringLiteral("State"), QVariant::fromValue(QDBusVariant(1))})
                 .errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
    QCOMPARE(callRaw(properties, QStringLiteral("Get"), {ControlNames::interface(AppId), QStringLiteral("Nope")})
                 .errorName(),
             QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"));
    // The list was emptied after the valid TestAlert call, so an entry here would come from one of
    // the malformed calls.
    QVERIFY(m_handler.calls.isEmpty());
}

void TestControlBus::propertiesReadBack()
{
    Sentence error;
    const auto status = m_client->status(error);
    QVERIFY2(status, qPrintable(error.english()));
    QCOMPARE(status->state, QStringLiteral("working"));
    QVERIFY(status->countdownRunning);
    // QDateTime equality compares the moment and not the offset; the text check at the end of this
    // test is what pins +01:00.
    QCOMPARE(status->nextBreakAt, workingStatus().nextBreakAt);
    QCOMPARE(status->workSecondsLeft, 600);
    QCOMPARE(status->idleSeconds, 3);
    QVERIFY(!status->pausedUntil.isValid());

    const QDBusMessage one = callRaw(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                     {ControlNames::interface(AppId), QStringLiteral("NextBreakAt")});
    // Get answers with a variant, so the value is unwrapped once more before it is read as text.
    QCOMPARE(qvariant_cast<QDBusVariant>(one.arguments().value(0)).variant().toString(),
             QStringLiteral("2026-01-05T14:20:00+01:00"));
}

void TestControlBus::changesAreAnnouncedOnlyWhenTheyDiffer()
{
    SignalCounter counter;
    // Connected before the first change, since a signal sent earlier would be missed and the count
    // below would prove nothing.
    QVERIFY(m_clientBus.connect(ControlNames::service(AppId), ControlNames::path(AppId),
                                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                                &counter, SLOT(changed(QString, QVariantMap, QStringList))));
    // The counts that move every second are no announced change.
    m_handler.current.idleSeconds = 50;
    // Only the two running counts differ from the published status here, so neither of the next
    // two calls may send a signal.
    m_handler.current.workSecondsLeft = 550;
    m_endpoint->statusChanged();
    m_endpoint->statusChanged();
    // These fields change together before one statusChanged(), so they must arrive in a single
    // signal; the repeated call finds nothing new.
    m_handler.current.state = QStringLiteral("paused");
    m_handler.current.enabled = false;
    m_handler.current.countdownRunning = false;
    m_handler.current.nextBreakAt = QDateTime();
    m_handler.current.pausedUntil = QDateTime(QDate(2026, 1, 5), QTime(15, 0), QTimeZone(3600));
    m_endpoint->statusChanged();
    m_endpoint->statusChanged();
    QTRY_COMPARE(counter.changes.size(), 1);
    // A call's reply comes after any signal sent before it: nothing else is on its way.
    QCOMPARE(m_client->call(ControlClient::Call::ShowWindow).outcome, ControlClient::Outcome::Done);
    // Delivers what the connection has already received to the counter, so a surplus signal would
    // show in the next check.
    QCoreApplication::processEvents();
    QCOMPARE(counter.changes.size(), 1);
    const QVariantMap changed = counter.changes.first();
    QCOMPARE(changed.value("State").toString(), QStringLiteral("paused"));
    QCOMPARE(changed.value("PausedUntil").toString(), QStringLiteral("2026-01-05T15:00:00+01:00"));
    QCOMPARE(changed.value("NextBreakAt").toString(), QString());
    // The move from 600 to 550 was not announced by itself, but it travels with the next real
    // change. IdleSeconds also moved, from 3 to 50, and is left out even then.
    QCOMPARE(changed.value("WorkSecondsLeft").toLongLong(), 550);
    QVERIFY(!changed.contains("IdleSeconds"));
    QVERIFY(!changed.contains("WorkPeriodSeconds")); // unchanged

    // The client's own watch hears it too.
    int heard = 0;
    Sentence error;
    // The first callback hears changes, the second that the program has left. Following starts
    // after the pause was announced, so only the return to "working" is counted.
    QVERIFY(m_client->follow([&heard] { ++heard; }, [] {}, error));
    m_handler.current.state = QStringLiteral("working");
    m_endpoint->statusChanged();
    QTRY_COMPARE(heard, 1);
}

void TestControlBus::secondPublisherIsTurnedAway()
{
    FakeHandler other;
    // Has to be set up before the call that warns. The test also fails if no warning containing
    // "taken" comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("taken")));
    QVERIFY(!publishControl(AppId, other));
    // The first is still served.
    QCOMPARE(m_client->call(ControlClient::Call::Resume).outcome, ControlClient::Outcome::Done);
}

void TestControlBus::nothingRunning()
{
    // Uses the working client connection with an id nobody publishes, so the failures come from
    // the missing program and not from the bus.
    RemoteControlDBus::Client absent(QStringLiteral("test.example.Absent"), m_clientBus);
    const auto reply = absent.call(ControlClient::Call::Resume);
    QCOMPARE(reply.outcome, ControlClient::Outcome::NotRunning);
    QCOMPARE(reply.message.english(), QStringLiteral("Tolvane is not running."));
    Sentence error;
    QVERIFY(!absent.status(error));
    QCOMPARE(error.english(), QStringLiteral("Tolvane is not running."));
    // Emptied so that the check after follow() sees only the message follow() itself gives.
    error = {};
    QVERIFY(!absent.follow([] {}, [] {}, error));
    QVERIFY(!error.isEmpty());

    // The program leaves: a follower hears it once.
    bool gone = false;
    QVERIFY(m_client->follow([] {}, [&gone] { gone = true; }, error));
    // Dropping the endpoint stands for the program's exit. The news reaches the follower through
    // the bus, so it is waited for and not checked at once.
    m_endpoint.reset();
    QTRY_VERIFY(gone);
}

// A core application is enough: the bus needs an event loop but no display.
QTEST_GUILESS_MAIN(TestControlBus)
#include "tst_controlBus.moc"
