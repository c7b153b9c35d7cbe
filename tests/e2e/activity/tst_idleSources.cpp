#include "platform/ActivityBackends.h"
#include "platform/ActivitySource.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

// A fake desktop service in a process of its own, driven line by line.
class FakeService {
public:
    bool start(const QString &program, const QStringList &args, const QString &readyPrefix)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
        if (!m_process.waitForStarted(5000))
            return false;
        m_ready = waitFor(readyPrefix);
        return !m_ready.isEmpty();
    }
    ~FakeService()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // The first line starting with prefix that no earlier wait took, waiting while
    // the event loop runs (the source under test lives in it); empty after five seconds.
    QString waitFor(const QString &prefix)
    {
        QElapsedTimer waited;
        waited.start();
        while (true) {
            while (m_process.canReadLine()) {
                m_seen.append(QString::fromUtf8(m_process.readLine()).trimmed());
                m_taken.append(false);
            }
            for (qsizetype i = 0; i < m_seen.size(); ++i) {
                if (!m_taken.at(i) && m_seen.at(i).startsWith(prefix)) {
                    m_taken[i] = true;
                    return m_seen.at(i);
                }
            }
            if (waited.elapsed() > 5000)
                return {};
            QTest::qWait(20);
            m_process.waitForReadyRead(0);
        }
    }

    // Sends a command, waits for its "ok", then lets the client read what it caused.
    void command(const QByteArray &line)
    {
        m_process.write(line + '\n');
        QVERIFY2(!waitFor(QStringLiteral("ok")).isEmpty(), line.constData());
        QTest::qWait(300);
    }

    void stop()
    {
        m_process.closeWriteChannel();
        QVERIFY(m_process.waitForFinished(5000));
    }

    QString ready() const { return m_ready; }

private:
    QProcess m_process;
    QString m_ready;
    QStringList m_seen;
    QList<bool> m_taken;
};

// Runs a compositor offering the given protocols and points the session at it.
bool startCompositor(FakeService &compositor, const QStringList &protocols)
{
    if (!compositor.start(QStringLiteral(TOLVANE_FAKE_COMPOSITOR), protocols, QStringLiteral("socket ")))
        return false;
    qputenv("WAYLAND_DISPLAY", compositor.ready().section(u' ', 1).toUtf8());
    qputenv("XDG_SESSION_TYPE", "wayland");
    qunsetenv("DISPLAY");
    return true;
}

bool startMonitor(FakeService &monitor)
{
    return monitor.start(QStringLiteral(TOLVANE_FAKE_IDLE_MONITOR), {}, QStringLiteral("ready"));
}

// "1" for each take that saw activity, "0" for each that did not.
QString takes(ActivitySource &source, int count)
{
    QString answers;
    for (int i = 0; i < count; ++i)
        answers += source.takeActivity() ? u'1' : u'0';
    return answers;
}

} // namespace

// The Wayland and GNOME activity sources against fake desktop services that send
// what a compositor or GNOME's idle monitor sends.
class TestIdleSources : public QObject {
    Q_OBJECT
private slots:
    void waylandProtocols_data();
    void waylandProtocols();
    void compositorGoingAwayIsReported();
    void gnomeIdleMonitor();
    void gnomeUserAlreadyIdle();
    void watchFiredByAnotherPeerIsIgnored();
    void nothingToSeeActivityWith();
};

void TestIdleSources::waylandProtocols_data()
{
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("mechanism");
    QTest::addColumn<QString>("request");
    QTest::newRow("ext-idle-notify first") << QStringList{"kde", "ext"} << "ext-idle-notify-v1" << "ext-notification 1000";
    QTest::newRow("older KDE protocol") << QStringList{"kde"} << "org_kde_kwin_idle" << "kde-timeout 1000";
}

void TestIdleSources::waylandProtocols()
{
    QFETCH(QStringList, offered);
    FakeService compositor;
    QVERIFY(startCompositor(compositor, offered));
    {
        const auto source = createActivitySource();
        QVERIFY(source);
        QVERIFY(source->canSeeActivity());
        QTEST(source->mechanism(), "mechanism");
        // One second: the tick's length, and no more than one wakeup a second.
        QFETCH(QString, request);
        QCOMPARE(compositor.waitFor(request.section(u' ', 0, 0)), request);

        compositor.command("idle");
        QCOMPARE(takes(*source, 2), QStringLiteral("00"));
        compositor.command("resume");
        // Back and still busy: no further notification comes while the user works.
        QCOMPARE(takes(*source, 2), QStringLiteral("11"));
        compositor.command("idle");
        QCOMPARE(takes(*source, 1), QStringLiteral("0"));
        // A touch between two ticks is kept until the next one asks.
        compositor.command("resume");
        compositor.command("idle");
        QCOMPARE(takes(*source, 2), QStringLiteral("10"));
    }
    QVERIFY(!compositor.waitFor(QStringLiteral("released")).isEmpty());
}

void TestIdleSources::compositorGoingAwayIsReported()
{
    FakeService compositor;
    QVERIFY(startCompositor(compositor, {QStringLiteral("kde")}));
    const auto source = createActivitySource();
    QVERIFY(source && source->canSeeActivity());
    QSignalSpy lost(source.get(), &ActivitySource::lost);
    compositor.stop();
    QTRY_COMPARE(lost.size(), 1);
    QVERIFY(!source->canSeeActivity());
}

void TestIdleSources::gnomeIdleMonitor()
{
    FakeService compositor;
    FakeService monitor;
    QVERIFY(startCompositor(compositor, {}));
    QVERIFY(startMonitor(monitor));
    const auto source = createActivitySource();
    QVERIFY(source && source->canSeeActivity());
    QCOMPARE(source->mechanism(), QStringLiteral("org.gnome.Mutter.IdleMonitor"));
    QCOMPARE(monitor.waitFor(QStringLiteral("idle-watch")), QStringLiteral("idle-watch 1000"));

    // Each idle second arms a one-shot watch for the user's return.
    for (int round = 0; round < 2; ++round) {
        monitor.command("idle");
        QVERIFY(!monitor.waitFor(QStringLiteral("active-watch")).isEmpty());
        QCOMPARE(takes(*source, 2), QStringLiteral("00"));
        monitor.command("active");
        QCOMPARE(takes(*source, 2), QStringLiteral("11"));
    }

    QSignalSpy lost(source.get(), &ActivitySource::lost);
    monitor.stop();
    QTRY_COMPARE(lost.size(), 1);
    QVERIFY(!source->canSeeActivity());
}

void TestIdleSources::gnomeUserAlreadyIdle()
{
    FakeService compositor;
    FakeService monitor;
    QVERIFY(startCompositor(compositor, {}));
    QVERIFY(startMonitor(monitor));
    monitor.command("idletime 5000");
    const auto source = createActivitySource();
    QVERIFY(source);
    // Away already: the source waits for the return at once.
    QVERIFY(!monitor.waitFor(QStringLiteral("active-watch")).isEmpty());
    QCOMPARE(takes(*source, 1), QStringLiteral("0"));
    monitor.command("active");
    QCOMPARE(takes(*source, 1), QStringLiteral("1"));
}

void TestIdleSources::watchFiredByAnotherPeerIsIgnored()
{
    FakeService compositor;
    FakeService monitor;
    QVERIFY(startCompositor(compositor, {}));
    QVERIFY(startMonitor(monitor));
    const auto source = createActivitySource();
    QVERIFY(source);
    monitor.command("idle");
    QVERIFY(!monitor.waitFor(QStringLiteral("active-watch")).isEmpty());
    QCOMPARE(takes(*source, 1), QStringLiteral("0"));

    // Another program on the bus sends WatchFired for every likely watch id.
    QDBusConnection intruder = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("intruder"));
    QVERIFY(intruder.isConnected());
    for (uint id = 1; id <= 4; ++id) {
        QDBusMessage fake = QDBusMessage::createSignal(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                                       QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                                       QStringLiteral("WatchFired"));
        fake << id;
        QVERIFY(intruder.send(fake));
    }
    QTest::qWait(500);
    QCOMPARE(takes(*source, 1), QStringLiteral("0"));
    QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
}

void TestIdleSources::nothingToSeeActivityWith()
{
    FakeService compositor;
    QVERIFY(startCompositor(compositor, {}));
    const auto source = createActivitySource();
    QVERIFY(source);
    QVERIFY(!source->canSeeActivity());
    QVERIFY(source->mechanism().isEmpty());
}

QTEST_GUILESS_MAIN(TestIdleSources)
#include "tst_idleSources.moc"
