// The form poster against a loopback stand-in of the web service.
#include "online/FormEncoding.h"
#include "online/FormPoster.h"
#include "online/ServicePost.h"
#include "support/online/LoopbackService.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace std::chrono_literals;

// Lets a LoopbackReply travel in a QVariant, which addColumn and QFETCH need for the table of
// replyBodyIsCheckedAndCapped. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LoopbackReply)

namespace {
const QString Path = QStringLiteral("/php/check2.php");

LoopbackReply reply(int status, const QString &body)
{
    LoopbackReply r;
    r.status = status;
    r.body = body;
    return r;
}

// Makes the service take the request and leave it unanswered, so the client's own time-out has to
// end the attempt.
LoopbackReply silent()
{
    LoopbackReply r;
    r.silent = true;
    return r;
}
} // namespace

// Each test that posts hands the service a script, the HTTPS replies first and the plain HTTP ones
// second, then posts and reads back what arrived. One service serves all slots, so the request
// counts rely on script() starting a new record.
class TestFormPoster : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void httpsAnswersWithHeadersAndFieldsInOrder();
    void anyHttpsStatusIsAReply_data();
    void anyHttpsStatusIsAReply();
    void fallsBackToHttpWithTheSameFields_data();
    void fallsBackToHttpWithTheSameFields();
    void httpErrorStatusFails();
    void bothFailingRaisesTheSecondError();
    void silentServerFailsAfterTheTimeout();
    void decodesByDeclaredCharset_data();
    void decodesByDeclaredCharset();
    void selfSignedCertificateFailsWithDefaultTrust();
    void asyncPostReportsOnTheCallersThread();
    void onlyPlainHostsAndAbsolutePaths_data();
    void onlyPlainHostsAndAbsolutePaths();
    void replyBodyIsCheckedAndCapped_data();
    void replyBodyIsCheckedAndCapped();

private:
    LoopbackService m_service;
    // Chosen to strain the form encoding: a value with its own equals sign, an ampersand, blanks,
    // a line break and a non-ASCII letter, and a field with an empty value.
    const QStringList m_fields{u"cmd=check"_qs, u"text=a=b & c\r\nÜ"_qs, u"guid="_qs};
};

void TestFormPoster::initTestCase()
{
    QString error;
    if (!m_service.start(&error))
        LOOPBACK_SERVICE_MISSING(error);
}

void TestFormPoster::httpsAnswersWithHeadersAndFieldsInOrder()
{
    m_service.script({reply(200, u"<version>5.8</version>\r\n"_qs)}, {});
    QCOMPARE(PostToService(m_service.endpoint(), Path, m_fields, m_service.options()), u"<version>5.8</version>\r\n"_qs);

    const auto seen = m_service.requests();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].scheme, u"https"_qs);
    QCOMPARE(seen[0].method, u"POST"_qs);
    QCOMPARE(seen[0].path, Path);
    QCOMPARE(seen[0].headers.value(u"connection"_qs), u"close"_qs);
    QCOMPARE(seen[0].headers.value(u"content-type"_qs), u"application/x-www-form-urlencoded; charset=UTF-8"_qs);
    QVERIFY(!seen[0].headers.contains(u"cookie"_qs));
    // A field splits at its first equals sign only, so "text=a=b & c" keeps "a=b & c" as its
    // value. The empty guid must still arrive as a field rather than be dropped.
    const QList<QPair<QString, QString>> expected{
        {u"cmd"_qs, u"check"_qs}, {u"text"_qs, u"a=b & c\r\nÜ"_qs}, {u"guid"_qs, QString()}};
    QCOMPARE(seen[0].fields, expected);
}

void TestFormPoster::anyHttpsStatusIsAReply_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("server error") << 500;
    QTest::newRow("not found") << 404;
    // Redirects are not followed: a form post would turn into a GET without its fields.
    QTest::newRow("redirect") << 302;
}

// Over HTTPS the status plays no part: the body of an error page is the reply and plain HTTP is
// not tried. httpErrorStatusFails shows the stricter rule for plain HTTP.
void TestFormPoster::anyHttpsStatusIsAReply()
{
    QFETCH(int, status);
    LoopbackReply r = reply(status, u"error page"_qs);
    // The target is the service's own HTTP port, so a redirect that was followed would show up as
    // a second request and as the body "plain".
    r.headers.insert(u"Location"_qs, u"http://127.0.0.1:%1/elsewhere"_qs.arg(m_service.httpPort()));
    m_service.script({r}, {reply(200, u"plain"_qs)});
    QCOMPARE(PostToService(m_service.endpoint(), Path, m_fields, m_service.options()), u"error page"_qs);
    const auto seen = m_service.requests();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].scheme, u"https"_qs);
}

void TestFormPoster::fallsBackToHttpWithTheSameFields_data()
{
    QTest::addColumn<int>("httpsFailure");
    QTest::newRow("refused") << 0;
    QTest::newRow("untrusted certificate") << 1;
    QTest::newRow("no answer") << 2;
}

// HTTPS fails in three ways: nobody listens on the port, the certificate is not trusted, or the
// request gets no answer. Each time the same fields must go out again over plain HTTP.
void TestFormPoster::fallsBackToHttpWithTheSameFields()
{
    QFETCH(int, httpsFailure);
    ServiceEndpoint endpoint = m_service.endpoint();
    if (httpsFailure == 0)
        endpoint.httpsPort = LoopbackService::closedPort();
    else if (httpsFailure == 1)
        endpoint.httpsPort = m_service.untrustedHttpsPort();
    // The text "never" is a marker: if an HTTPS attempt that should fail gave a reply, the
    // comparison below would show it.
    m_service.script({httpsFailure == 2 ? silent() : reply(200, u"never"_qs)}, {reply(200, u"over http"_qs)});

    // The short time-out keeps the row without an answer quick; the production value is measured
    // in silentServerFailsAfterTheTimeout.
    QCOMPARE(PostToService(endpoint, Path, m_fields, m_service.options(600ms)), u"over http"_qs);

    // The service may note the failed handshake a little after the client has given up on it, so
    // this is polled rather than checked once.
    if (httpsFailure == 1)
        QTRY_VERIFY(m_service.hasRecord(u"tls-failed"_qs));
    const auto seen = m_service.requests();
    // A refused connection or a failed handshake ends before a request is sent, so only the HTTP
    // one is counted. The silent server did read the HTTPS request, which makes two.
    QCOMPARE(seen.size(), httpsFailure == 2 ? 2 : 1);
    if (httpsFailure == 2)
        QCOMPARE(seen.first().scheme, u"https"_qs);
    const LoopbackRecord &last = seen.last();
    QCOMPARE(last.scheme, u"http"_qs);
    QCOMPARE(last.path, Path);
    // Unlike the HTTPS request, the plain HTTP one names no charset in its content type. The body
    // is compared raw, so a change of field order or escaping shows as well.
    QCOMPARE(last.headers.value(u"content-type"_qs), u"application/x-www-form-urlencoded"_qs);
    QCOMPARE(last.body, formEncode(m_fields));
}

void TestFormPoster::httpErrorStatusFails()
{
    m_service.script({}, {reply(404, u"missing"_qs)});
    ServiceEndpoint endpoint = m_service.endpoint();
    // With HTTPS closed, the plain HTTP reply alone decides the outcome: 404 has to throw.
    endpoint.httpsPort = LoopbackService::closedPort();
    QVERIFY_THROWS_EXCEPTION(PostError, PostToService(endpoint, Path, m_fields, m_service.options()));
    // Below 400 a plain-HTTP status is an answer.
    m_service.script({}, {reply(302, u"moved"_qs)});
    QCOMPARE(PostForm(endpoint.httpUrl(Path), m_fields, m_service.options()), u"moved"_qs);
}

// The two attempts are made to fail for different reasons, a bad certificate and then a closed
// port, so that the message tells which error was raised. The HTTPS error is first fetched on its
// own for comparison.
void TestFormPoster::bothFailingRaisesTheSecondError()
{
    ServiceEndpoint endpoint = m_service.endpoint();
    endpoint.httpsPort = m_service.untrustedHttpsPort();
    endpoint.httpPort = LoopbackService::closedPort();
    QString firstError;
    try {
        PostForm(endpoint.httpsUrl(Path), m_fields, m_service.options());
    } catch (const PostError &e) {
        firstError = e.message();
    }
    try {
        PostToService(endpoint, Path, m_fields, m_service.options());
        // QFAIL records the failure and returns from the slot; it does not throw a PostError, so
        // the handler below does not swallow it.
        QFAIL("both schemes failed, yet a reply came back");
    } catch (const PostError &e) {
        QVERIFY(!firstError.isEmpty());
        QVERIFY2(e.message() != firstError, qPrintable(e.message()));
        QVERIFY2(e.message().contains(u"refused"_qs, Qt::CaseInsensitive), qPrintable(e.message()));
    }
}

void TestFormPoster::silentServerFailsAfterTheTimeout()
{
    // The production time-out: a server that never answers costs about 3 s, not forever.
    m_service.script({silent()}, {});
    QElapsedTimer clock;
    clock.start();
    // Only the TLS settings are given, so the time-out keeps its default. Using options() here
    // would measure the test's value instead.
    QVERIFY_THROWS_EXCEPTION(PostError,
                             PostForm(m_service.endpoint().httpsUrl(Path), m_fields, PostOptions{m_service.trustingTls()}));
    // The lower bound leaves half a second of slack under the 3 s, yet still catches an attempt
    // that failed at once for some other reason.
    const auto elapsed = clock.elapsed();
    // The upper bound only tells "gave up" from "hung"; a loaded machine may be slow to wake.
    QVERIFY2(elapsed >= 2500 && elapsed < 20000, qPrintable(QString::number(elapsed)));
}

// The first column is the header that is sent, the second the encoding in which the service writes
// the body. A missing or unknown charset has to be read as UTF-8.
void TestFormPoster::decodesByDeclaredCharset_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8 declared") << u"text/plain; charset=UTF-8"_qs << u"utf-8"_qs;
    QTest::newRow("none declared") << u"text/plain"_qs << u"utf-8"_qs;
    // The quotes must be stripped before the name is looked up. In Latin-1 the two special letters
    // of the word are the bytes F6 and DF, which are not valid UTF-8 there, so the fallback would
    // garble the text.
    QTest::newRow("quoted Latin-1") << u"text/plain; charset=\"iso-8859-1\""_qs << u"latin-1"_qs;
    QTest::newRow("unknown charset") << u"text/plain; charset=x-unheard-of"_qs << u"utf-8"_qs;
}

void TestFormPoster::decodesByDeclaredCharset()
{
    QFETCH(QString, contentType);
    QFETCH(QString, encoding);
    LoopbackReply r = reply(200, u"Größe"_qs);
    r.contentType = contentType;
    r.encoding = encoding;
    m_service.script({r}, {});
    QCOMPARE(PostToService(m_service.endpoint(), Path, m_fields, m_service.options()), u"Größe"_qs);
}

void TestFormPoster::selfSignedCertificateFailsWithDefaultTrust()
{
    // The system's trust alone must refuse the test CA's certificate too.
    m_service.script({reply(200, u"never"_qs)}, {});
    // Default options carry no test CA. The handshake fails before the form goes out, which is why
    // no request may be on record afterwards.
    QVERIFY_THROWS_EXCEPTION(PostError, PostForm(m_service.endpoint().httpsUrl(Path), m_fields, PostOptions{}));
    QVERIFY(m_service.requests().isEmpty());
}

void TestFormPoster::asyncPostReportsOnTheCallersThread()
{
    m_service.script({reply(200, u"async"_qs)}, {});
    QObject context;
    PostOutcome outcome;
    bool called = false;
    Qt::HANDLE where = nullptr;
    startServicePost(m_service.poster(), Path, m_fields, &context, [&](const PostOutcome &o) {
        outcome = o;
        called = true;
        where = QThread::currentThreadId();
    });
    // Polling runs this thread's event loop, through which the result is delivered; a blocking
    // wait here would hold the callback back.
    QTRY_VERIFY(called);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.reply, u"async"_qs);
    QCOMPARE(where, QThread::currentThreadId());

    // A context gone before the answer: no call, no crash. The post is let go only
    // once the context is gone, and the test waits for its thread to end.
    bool lateCall = false;
    QSemaphore letGo;
    std::atomic<QThread *> postThread{nullptr};
    // Wraps the real poster so that the test controls the order: the post publishes its thread,
    // then blocks until letGo is released, and only then sends.
    const ServicePostFunction gated = [inner = m_service.poster(), &letGo, &postThread](const QString &path,
                                                                                        const QStringList &fields) {
        postThread = QThread::currentThread();
        letGo.acquire();
        return inner(path, fields);
    };
    {
        // Waiting inside the block proves that the post has begun while the context still exists.
        // The context is then destroyed while the post hangs on the semaphore.
        QObject shortLived;
        startServicePost(gated, Path, m_fields, &shortLived, [&](const PostOutcome &) { lateCall = true; });
        QTRY_VERIFY(postThread.load());
    }
    // Deleted only through the event loop, after it finished: safe to watch from here.
    const QPointer<QThread> ended(postThread.load());
    letGo.release();
    QTRY_VERIFY(ended.isNull());
    // Delivers whatever is still queued for this thread, so that a callback posted by mistake
    // would run before lateCall is checked.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!lateCall);
}

void TestFormPoster::onlyPlainHostsAndAbsolutePaths_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // empty: accepted
    const QString badHost = u"Not a plain host name"_qs, badPath = u"Not an absolute path"_qs;
    QTest::newRow("name") << "www.example.com" << Path << "";
    QTest::newRow("IPv4") << "127.0.0.1" << Path << "";
    QTest::newRow("IPv6") << "::1" << Path << "";
    QTest::newRow("path with a query") << "localhost" << "/php/a.php?x=1" << "";
    QTest::newRow("user part") << "evil.example@127.0.0.1" << Path << badHost;
    QTest::newRow("path in the host") << "127.0.0.1/evil" << Path << badHost;
    QTest::newRow("port in the host") << "127.0.0.1:8080" << Path << badHost;
    QTest::newRow("empty host") << "" << Path << badHost;
    QTest::newRow("blank inside") << "www example.com" << Path << badHost;
    QTest::newRow("hyphen first") << "-www.example.com" << Path << badHost;
    QTest::newRow("empty label") << "www..example.com" << Path << badHost;
    QTest::newRow("IPv6 scope") << "fe80::1%eth0" << Path << badHost;
    QTest::newRow("relative path") << "127.0.0.1" << "php/check2.php" << badPath;
    QTest::newRow("empty path") << "127.0.0.1" << "" << badPath;
    // Two leading slashes start a host name in a URL reference, so such a path could replace the
    // configured host.
    QTest::newRow("second authority") << "127.0.0.1" << "//evil.example/x" << badPath;
    QTest::newRow("blank in the path") << "127.0.0.1" << "/a b" << badPath;
    QTest::newRow("fragment") << "127.0.0.1" << "/a#b" << badPath;
}

// Each address is tried twice: directly on the check, then for the refused ones through
// PostToService, which proves that posting applies the check too. The message is compared by its
// start, so details may follow.
void TestFormPoster::onlyPlainHostsAndAbsolutePaths()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, error);
    try {
        CheckServiceAddress(host, path);
        QVERIFY2(error.isEmpty(), "refused address accepted");
    } catch (const PostError &e) {
        QVERIFY2(!error.isEmpty() && e.message().startsWith(error), qPrintable(e.message()));
    }
    if (error.isEmpty())
        return;
    // Refused before anything is sent.
    m_service.script({reply(200, u"never"_qs)}, {reply(200, u"never"_qs)});
    // The ports stay live, so the "user part" host would reach the service if a URL were built
    // from it, and the record would not be empty.
    ServiceEndpoint endpoint = m_service.endpoint();
    endpoint.host = host;
    QVERIFY_THROWS_EXCEPTION(PostError, PostToService(endpoint, path, m_fields, m_service.options()));
    QVERIFY(m_service.records().isEmpty());
}

void TestFormPoster::replyBodyIsCheckedAndCapped_data()
{
    QTest::addColumn<LoopbackReply>("httpsReply");
    QTest::addColumn<QString>("expected"); // empty: both attempts fail
    const auto body = [](const QString &text, int repeat, const QString &gzip) {
        LoopbackReply r = reply(200, text);
        r.repeat = repeat;
        r.gzip = gzip;
        return r;
    };
    // The cap is 64 KiB: 64 repeats of 1024 characters make 65536 bytes and pass, 65 make 66560
    // and fail.
    const QString kib(1024, u'x');
    QTest::newRow("at the cap") << body(kib, 64, {}) << kib.repeated(64);
    QTest::newRow("past the cap") << body(kib, 65, {}) << QString();
    QTest::newRow("10 MB of NULs") << body(QString(1024, QChar(0)), 10 * 1024, {}) << QString();
    QTest::newRow("compressed") << body(u"<version>5.8</version>"_qs, 1, u"good"_qs) << u"<version>5.8</version>"_qs;
    // Deflate shrinks 20 MiB of NULs about a thousandfold, to some 20 KiB, well below the cap on
    // the wire. The row therefore fails only if the size is counted after unpacking.
    QTest::newRow("compressed past the cap") << body(QString(1024, QChar(0)), 20 * 1024, u"good"_qs) << QString();
    QTest::newRow("broken compression") << body(kib, 4, u"broken"_qs) << QString();
}

void TestFormPoster::replyBodyIsCheckedAndCapped()
{
    QFETCH(LoopbackReply, httpsReply);
    QFETCH(QString, expected);
    // The same answer over plain HTTP, so a failure shows as the second error.
    m_service.script({httpsReply}, {httpsReply});
    try {
        const QString got = PostToService(m_service.endpoint(), Path, m_fields, m_service.options());
        QVERIFY2(!expected.isEmpty(), qPrintable(u"a bad reply was taken: %1 units, %2 requests"_qs.arg(got.size()).arg(m_service.requests().size())));
        QCOMPARE(got, expected);
        // One request means that HTTPS gave the reply and plain HTTP was left alone. The same text
        // from both schemes could not show this by itself.
        QCOMPARE(m_service.requests().size(), 1);
    } catch (const PostError &e) {
        QVERIFY2(expected.isEmpty(), qPrintable(e.message()));
        // A failed HTTPS reply is a failed attempt: plain HTTP is tried as well.
        QCOMPARE(m_service.requests().size(), 2);
    }
}

QTEST_GUILESS_MAIN(TestFormPoster)
#include "tst_FormPoster.moc"
