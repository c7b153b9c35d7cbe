#include "platform/windows/RemoteControlLocal.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

class Handler final : public ControlHandler {
public:
    ControlStatus status() const override
    {
        ControlStatus s;
        s.state = paused ? QStringLiteral("paused") : QStringLiteral("working");
        s.workPeriodSeconds = 3000;
        return s;
    }
    ControlAnswer pause(int minutes) override
    {
        lastMinutes = minutes;
        paused = true;
        return ControlAnswer::done();
    }
    ControlAnswer resume() override { return {ControlAnswer::NotNow, QStringLiteral("Not paused.")}; }
    ControlAnswer resetWorkTime() override { return ControlAnswer::done(); }
    ControlAnswer showWindow() override { return ControlAnswer::done(); }
    ControlAnswer testAlert() override { return ControlAnswer::done(); }
    std::atomic<bool> paused{false};
    std::atomic<int> lastMinutes{-1};
};

} // namespace

// The server answers on a thread of its own: the client's calls wait for their answer.
class TestControlPipe : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_name = QStringLiteral("tolvane-test-pipe-%1").arg(QCoreApplication::applicationPid());
        // Each case starts working: a pause left by an earlier case would hide a change.
        m_handler.paused = false;
        m_handler.lastMinutes = -1;
        m_thread = std::make_unique<QThread>();
        m_thread->start();
        m_context = new QObject;
        m_context->moveToThread(m_thread.get());
        bool listening = false;
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                m_server = new RemoteControlLocal::Server(m_handler);
                QString error;
                listening = m_server->listen(m_name, error);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(listening);
    }
    void cleanup()
    {
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                delete m_server;
                delete m_context;
            },
            Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    }

    void callsAndStatus()
    {
        RemoteControlLocal::Client client(m_name);
        Sentence error;
        auto status = client.status(error);
        QVERIFY2(status, qPrintable(error.english()));
        QCOMPARE(status->state, QStringLiteral("working"));
        QCOMPARE(status->workPeriodSeconds, 3000);
        QCOMPARE(client.call(ControlClient::Call::Pause, 15).outcome, ControlClient::Outcome::Done);
        QCOMPARE(m_handler.lastMinutes.load(), 15);
        const auto refused = client.call(ControlClient::Call::Resume);
        QCOMPARE(refused.outcome, ControlClient::Outcome::Refused);
        QCOMPARE(refused.message.english(), QStringLiteral("Not paused."));
        QCOMPARE(client.call(ControlClient::Call::Pause, 5000).outcome, ControlClient::Outcome::Refused);
    }

    void followHearsChanges()
    {
        RemoteControlLocal::Client client(m_name);
        int changes = 0;
        bool gone = false;
        Sentence error;
        QVERIFY2(client.follow([&] { ++changes; }, [&] { gone = true; }, error), qPrintable(error.english()));
        QVERIFY(client.call(ControlClient::Call::Pause, 1).outcome == ControlClient::Outcome::Done);
        QMetaObject::invokeMethod(m_context, [&] { m_server->statusChanged(); }, Qt::BlockingQueuedConnection);
        QTRY_COMPARE(changes, 1);
        // Nothing announced changed: nothing said.
        QMetaObject::invokeMethod(m_context, [&] { m_server->statusChanged(); }, Qt::BlockingQueuedConnection);
        QTest::qWait(100);
        QCOMPARE(changes, 1);
        cleanup();
        QTRY_VERIFY(gone);
        init();
    }

    void notRunning()
    {
        RemoteControlLocal::Client client(m_name + QStringLiteral("-absent"));
        QCOMPARE(client.call(ControlClient::Call::ShowWindow).outcome, ControlClient::Outcome::NotRunning);
    }

    // An endless line is cut off, not collected.
    void oversizedRequestDropped()
    {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(QByteArray(RemoteControlLocal::LineLimit + 10, 'x'));
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    }

    void nameIsPerUser()
    {
        const QString name = RemoteControlLocal::socketName(QStringLiteral("example.test.Tolvane"));
        QVERIFY(name.size() > 32);
        QCOMPARE(name, RemoteControlLocal::socketName(QStringLiteral("example.test.Tolvane")));
    }

private:
    QString m_name;
    Handler m_handler;
    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr; // lives on the server's thread
    RemoteControlLocal::Server *m_server = nullptr;
};

QTEST_MAIN(TestControlPipe)
#include "tst_controlPipe.moc"
