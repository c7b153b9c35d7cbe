// Posting through the helper program: the request crosses the process boundary
// unchanged, the helper's outcome comes back, and a missing, broken or hanging
// helper is a failed post, never a hang or a false success.
#include "online/FormEncoding.h"
#include "online/PostHelper.h"
#include "support/BuiltProgram.h"
#include "support/StandIn.h"
#include "support//online/LoopbackService.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace std::chrono_literals;

namespace {
const QString Path = QStringLiteral("/php/feedback.php");

QString builtHelper()
{
    return builtProgram(QLatin1String(PostHelperName));
}
} // namespace

class TestPostHelper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldsReachTheServiceUnchanged();
    void bothSchemesFailingGivesTheSecondError();
    void helperRefusesAnOddAddress();
    void brokenHelperIsAFailedPost_data();
    void brokenHelperIsAFailedPost();
    void stoppingTheCallingThreadStopsTheHelper();
    void malformedMessagesAreRefused_data();
    void malformedMessagesAreRefused();
    // Last: it ends posting for the rest of the process.
    void exitEndsEveryPostAndItsHelper();

private:
    // Leaves a mark when it runs, so a test can wait for it instead of a fixed time.
    QStringList hang() const { return {u"mark="_qs + m_scripts.filePath(u"hang.started"_qs), u"sleep=30"_qs}; }

    LoopbackService m_service;
    QString m_serviceMissing;
    QTemporaryDir m_scripts;
};

void TestPostHelper::initTestCase()
{
    QVERIFY2(QFile::exists(builtHelper()), qPrintable(builtHelper()));
    QString error;
    if (!m_service.start(&error)) {
#ifdef Q_OS_WIN
        // Under Wine the service (python3 and openssl of the Linux side) cannot be started.
        m_serviceMissing = error;
#else
        QFAIL(qPrintable(error));
#endif
    }
}

// The cases that talk to the loopback service.
#define REQUIRE_SERVICE()                                                                                              \
    do {                                                                                                               \
        if (!m_serviceMissing.isEmpty())                                                                               \
            QSKIP(qPrintable(m_serviceMissing));                                                                       \
    } while (false)

void TestPostHelper::fieldsReachTheServiceUnchanged()
{
    REQUIRE_SERVICE();
    // The helper trusts only the system's certificates, so the test CA's HTTPS is
    // refused like a stranger's and the same fields go over plain HTTP.
    LoopbackReply thanks;
    thanks.body = u"Danke – merci"_qs;
    m_service.script({}, {thanks});
    const QStringList fields{u"cmd=feedback"_qs, u"msg=line one\r\nline two & a=b %41 +"_qs,
                             u"name=Zoë 🙂"_qs, u"empty="_qs, QStringLiteral("nul=a") + QChar(0) + u"b"_qs};
    const PostRequest request{m_service.endpoint(), Path, fields};

    QCOMPARE(postThroughHelper(builtHelper(), request), u"Danke – merci"_qs);

    QTRY_VERIFY(m_service.hasRecord(u"tls-failed"_qs));
    const auto seen = m_service.requests();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().scheme, u"http"_qs);
    QCOMPARE(seen.first().path, Path);
    QCOMPARE(seen.first().body, formEncode(fields));
}

void TestPostHelper::bothSchemesFailingGivesTheSecondError()
{
    REQUIRE_SERVICE();
    const PostRequest request{ServiceEndpoint{u"127.0.0.1"_qs, m_service.untrustedHttpsPort(),
                                              LoopbackService::closedPort()},
                              Path, {u"cmd=check"_qs}};
    try {
        postThroughHelper(builtHelper(), request);
        QFAIL("both schemes failed, yet a reply came back");
    } catch (const PostError &e) {
        QVERIFY2(e.message().contains(u"refused"_qs, Qt::CaseInsensitive), qPrintable(e.message()));
    }
}

void TestPostHelper::helperRefusesAnOddAddress()
{
    REQUIRE_SERVICE();
    m_service.script({}, {});
    ServiceEndpoint endpoint = m_service.endpoint();
    endpoint.host = u"evil.example@127.0.0.1"_qs;
    try {
        postThroughHelper(builtHelper(), PostRequest{endpoint, Path, {u"cmd=check"_qs}});
        QFAIL("an odd host was posted to");
    } catch (const PostError &e) {
        QVERIFY2(e.message().contains(u"Not a plain host name"_qs), qPrintable(e.message()));
    }
    QVERIFY(m_service.records().isEmpty());
}

void TestPostHelper::brokenHelperIsAFailedPost_data()
{
    // A helper given by its path, or the stand-in doing the actions.
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << u"/nonexistent/tolvane-post"_qs << QStringList() << u"Unable to start"_qs;
    QTest::newRow("relative name") << u"tolvane-post"_qs << QStringList() << u"place is unknown"_qs;
    QTest::newRow("says nothing") << QString() << QStringList{u"exit=0"_qs} << u"without an answer"_qs;
    QTest::newRow("echoes its input") << QString() << QStringList{u"echo"_qs} << u"without an answer"_qs;
    QTest::newRow("fails") << QString() << QStringList{u"exit=1"_qs} << u"without an answer"_qs;
    QTest::newRow("hangs") << QString() << hang() << u"in time"_qs;
    QTest::newRow("answers without end") << QString() << QStringList{u"flood=100000000"_qs} << u"answered more than"_qs;
}

void TestPostHelper::brokenHelperIsAFailedPost()
{
    QFETCH(QString, helper);
    QFETCH(QStringList, actions);
    QFETCH(QString, message);
    if (helper.isEmpty()) {
        setStandInActions(actions);
        helper = standInProgram();
    }
    const PostRequest request{m_service.endpoint(), Path, {u"cmd=check"_qs}};
    try {
        // The flood needs the time to pass the cap, whatever the machine's load.
        postThroughHelper(helper, request, actions.value(0).startsWith(u"flood"_qs) ? 20s : 500ms);
        QFAIL("a broken helper gave a reply");
    } catch (const PostError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestPostHelper::stoppingTheCallingThreadStopsTheHelper()
{
    // The program's exit asks the check's thread to stop: the post must end then,
    // not after the helper's own time-outs.
    QString message;
    const QString started = m_scripts.filePath(u"hang.started"_qs);
    QFile::remove(started);
    setStandInActions(hang());
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            postThroughHelper(standInProgram(), PostRequest{m_service.endpoint(), Path, {}}, 60s);
        } catch (const PostError &e) {
            message = e.message();
        }
    }));
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 20000); // the helper runs
    thread->requestInterruption();
    QVERIFY(thread->wait(20000));
    QCOMPARE(message, u"The post was cancelled"_qs);
}

void TestPostHelper::malformedMessagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = R"("host":"h","httpsPort":443,"httpPort":80,"path":"/p","fields":["a=b"])";
    // The intact message must decode first. Otherwise the rows built from it could be refused for
    // a reason other than the damage they name.
    QVERIFY(decodePostRequest('{' + good + '}'));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an array") << QByteArray(R"(["a=b"])");
    QTest::newRow("cut short") << ('{' + good);
    QTest::newRow("no fields") << QByteArray(R"({"host":"h","httpsPort":443,"httpPort":80,"path":"/p"})");
    QTest::newRow("a field not text") << ('{' + QByteArray(good).replace(R"(["a=b"])", "[1]") + '}');
    QTest::newRow("port 0") << QByteArray(R"({"host":"h","httpsPort":0,"httpPort":80,"path":"/p","fields":[]})");
    // 65536 is one more than the highest port, 65535, and would wrap to 0 in 16 bits.
    QTest::newRow("port too big")
        << QByteArray(R"({"host":"h","httpsPort":443,"httpPort":65536,"path":"/p","fields":[]})");
    // JSON numbers may have fractions, so 443.5 has to be refused and not cut down to 443.
    QTest::newRow("port a fraction")
        << QByteArray(R"({"host":"h","httpsPort":443.5,"httpPort":80,"path":"/p","fields":[]})");
}

// The same bytes go to both decoders, as no row is a valid outcome either.
void TestPostHelper::malformedMessagesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!decodePostRequest(bytes));
    QVERIFY(!decodePostOutcome(bytes));
}

void TestPostHelper::exitEndsEveryPostAndItsHelper()
{
    // A post on a thread nobody waits for (feedback), its helper stopped: the exit
    // ends it soon and reaps the helper, and a post begun later fails at once.
#ifdef Q_OS_WIN
    QSKIP("Windows has no signal that stops a process");
#endif
    QFile stopped(m_scripts.filePath(u"stopped"_qs));
    QVERIFY(stopped.open(QIODevice::WriteOnly));
    stopped.write("#!/bin/sh\necho $$ > \"$0.pid\"\nkill -STOP $$\n");
    stopped.close();
    stopped.setPermissions(stopped.permissions() | QFileDevice::ExeOwner);
    const QString pidFile = stopped.fileName() + u".pid"_qs;
    QString message;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            postThroughHelper(stopped.fileName(), PostRequest{m_service.endpoint(), Path, {}}, 60s);
        } catch (const PostError &e) {
            message = e.message();
        }
    }));
    thread->start();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile) && QFile(pidFile).size() > 0, 20000);
    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const QString proc = u"/proc/"_qs + QString::fromLatin1(pid.readAll().trimmed());

    QVERIFY(endPostHelpers(10s));
    QVERIFY(thread->wait(5000));
    QCOMPARE(message, u"The post was cancelled"_qs);
    QVERIFY2(!QFile::exists(proc), qPrintable(proc)); // reaped, not left to init
    QVERIFY_THROWS_EXCEPTION(PostError, postThroughHelper(builtHelper(), PostRequest{m_service.endpoint(), Path, {}}));
}

QTEST_GUILESS_MAIN(TestPostHelper)
#include "tst_PostHelper.moc"
