#include "platform/windows/ControlPipe.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

#include <windows.h>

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

// A raw client, for what the program's own client never does.
class RawPipe {
public:
    explicit RawPipe(const QString &name)
    {
        const std::wstring path = QString(QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
        m_pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    ~RawPipe()
    {
        if (isOpen())
            CloseHandle(m_pipe);
    }
    bool isOpen() const { return m_pipe != INVALID_HANDLE_VALUE; }
    void write(const QByteArray &bytes)
    {
        DWORD n = 0;
        WriteFile(m_pipe, bytes.constData(), DWORD(bytes.size()), &n, nullptr);
    }
    // Whether the server ends the connection within ms; with drain, what it sent
    // first is read and counted in received, else anything sent counts as not closed.
    bool closedWithin(int ms, bool drain = false)
    {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            DWORD available = 0;
            if (!PeekNamedPipe(m_pipe, nullptr, 0, nullptr, &available, nullptr))
                return GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_PIPE_NOT_CONNECTED;
            if (available > 0 && !drain)
                return false;
            if (available > 0) {
                QByteArray chunk(qsizetype(available), Qt::Uninitialized);
                DWORD n = 0;
                if (ReadFile(m_pipe, chunk.data(), available, &n, nullptr))
                    received += chunk.left(qsizetype(n));
                continue;
            }
            QThread::msleep(10);
        }
        return false;
    }
    QByteArray received;
    DWORD available() const
    {
        DWORD n = 0;
        return PeekNamedPipe(m_pipe, nullptr, 0, nullptr, &n, nullptr) ? n : 0;
    }

private:
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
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
                m_server = new ControlPipe::Server(m_handler, std::chrono::milliseconds(RequestMs));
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
        ControlPipe::Client client(m_name);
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
        ControlPipe::Client client(m_name);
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
        ControlPipe::Client client(m_name + QStringLiteral("-absent"));
        QCOMPARE(client.call(ControlClient::Call::ShowWindow).outcome, ControlClient::Outcome::NotRunning);
    }

    // A client is let go when it sends a line past the limit (not collected), or
    // nothing at all (not kept forever); an answered one is kept until its time ends.
    void clientDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("notBeforeMs");
        QTest::newRow("line past the limit") << QByteArray(ControlPipe::LineLimit + 10, 'x') << 0;
        QTest::newRow("says nothing") << QByteArray() << RequestMs / 2;
    }
    void clientDropped()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, notBeforeMs);
        RawPipe pipe(m_name);
        QVERIFY(pipe.isOpen());
        if (!sent.isEmpty())
            pipe.write(sent);
        if (notBeforeMs > 0)
            QVERIFY(!pipe.closedWithin(notBeforeMs));
        QVERIFY(pipe.closedWithin(RequestMs * 10));
    }

    // A follower that stops reading is let go before what waits for it grows past
    // the line limit: the program's memory does not grow with it.
    void stalledFollowerDropped()
    {
        RawPipe pipe(m_name);
        QVERIFY(pipe.isOpen());
        pipe.write(QByteArrayLiteral("{\"call\": \"Follow\"}\n"));
        QTRY_VERIFY(pipe.available() > 0); // the answer: it follows now
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                for (int i = 0; i < 20000; ++i) {
                    m_handler.paused = !m_handler.paused;
                    m_server->statusChanged();
                }
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(pipe.closedWithin(RequestMs * 10, true));
        QVERIFY(pipe.received.startsWith("{\"ok\":true}\n"));
        QVERIFY(pipe.received.size() < ControlPipe::LineLimit * 2);
    }

    // The name is served once: a second server (a squatter, or a second copy) is
    // refused rather than joined, and the first keeps answering.
    void nameServedOnce()
    {
        if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
            QSKIP("Wine creates a further instance even when the first one is asked for");
        bool second = true;
        QString error;
        QMetaObject::invokeMethod(
            m_context,
            [&] {
                ControlPipe::Server other(m_handler);
                second = other.listen(m_name, error);
            },
            Qt::BlockingQueuedConnection);
        QVERIFY(!second);
        QVERIFY(!error.isEmpty());
        ControlPipe::Client client(m_name);
        QCOMPARE(client.call(ControlClient::Call::ShowWindow).outcome, ControlClient::Outcome::Done);
    }

    void nameIsPerUser()
    {
        const QString name = ControlPipe::pipeName(QStringLiteral("example.test.Tolvane"));
        QVERIFY(name.size() > 32);
        QCOMPARE(name, ControlPipe::pipeName(QStringLiteral("example.test.Tolvane")));
    }

private:
    static constexpr int RequestMs = 400;
    QString m_name;
    Handler m_handler;
    std::unique_ptr<QThread> m_thread;
    QObject *m_context = nullptr; // lives on the server's thread
    ControlPipe::Server *m_server = nullptr;
};

QTEST_MAIN(TestControlPipe)
#include "tst_controlPipe.moc"
