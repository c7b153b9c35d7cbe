/*
 * Drives a local HTTP and HTTPS test service through files in a shared folder. start() either
 * launches the Python service or joins one already running, and both ways end in takeReady(),
 * which gets the ports and the CA from one JSON line. After that script() writes the replies to
 * script.json, and records() reads back what was logged in requests.jsonl. endpoint(), options()
 * and poster() hand out what takeReady() stored, so they are of use only once start() has returned
 * true.
 */
#include "support/online/LoopbackService.h"
#ifdef Q_OS_WIN
#include "support/online/IssuerStoreWindows.h"
#endif

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpServer>

namespace {

QJsonObject toJson(const LoopbackReply &r)
{
    QJsonObject headers;
    for (auto it = r.headers.begin(); it != r.headers.end(); ++it)
        headers.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("status"), r.status},
                       {QStringLiteral("body"), r.body},
                       {QStringLiteral("content_type"), r.contentType},
                       {QStringLiteral("encoding"), r.encoding},
                       {QStringLiteral("silent"), r.silent},
                       {QStringLiteral("repeat"), r.repeat},
                       {QStringLiteral("gzip"), r.gzip},
                       {QStringLiteral("headers"), headers}};
}

QJsonArray toJson(const QList<LoopbackReply> &replies)
{
    QJsonArray out;
    for (const LoopbackReply &r : replies)
        out.append(toJson(r));
    return out;
}

} // namespace

LoopbackService::LoopbackService() = default;

LoopbackService::~LoopbackService()
{
    // With a shared service m_process was never started, so that service is left running.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool LoopbackService::start(QString *error)
{
    // Under Wine the service runs on the Linux side, started by the test's wrapper.
    const QByteArray shared = qgetenv("TOLVANE_LOOPBACK_READY");
    if (!shared.isEmpty()) {
        m_folder = qEnvironmentVariable("TOLVANE_LOOPBACK_DIR");
        // A generation of its own: the service may have answered for someone before.
        m_generation = int(QDateTime::currentSecsSinceEpoch() % 1000000) * 100;
        // Needs m_folder, set above; drops records left by an earlier user of the same service.
        clearRecords();
        if (!takeReady(shared, error))
            return false;
#ifdef Q_OS_WIN
        // Has to follow takeReady(), which fills m_ca.
        m_issuers = std::make_unique<TemporaryIssuers>(m_ca);
#endif
        return true;
    }
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    const QString script = qEnvironmentVariable("TOLVANE_SOURCE_DIR")
                           + QStringLiteral("/tests/support/online/loopback_service.py");
    if (python.isEmpty() || openssl.isEmpty() || !QFile::exists(script) || !m_dir.isValid()) {
        *error = QStringLiteral("loopback service needs python3, openssl and TOLVANE_SOURCE_DIR");
        return false;
    }
    m_folder = m_dir.path();
    // Only stderr goes to the test's own output; stdout stays readable here, because the ready
    // line arrives on it.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python, {script, QStringLiteral("--dir"), m_folder});
    if (!m_process.waitForStarted(10000) || !m_process.waitForReadyRead(20000)) {
        *error = QStringLiteral("loopback service did not start: ") + m_process.errorString();
        return false;
    }
    return takeReady(m_process.readLine(), error);
}

bool LoopbackService::takeReady(const QByteArray &line, QString *error)
{
    const QJsonObject ready = QJsonDocument::fromJson(line).object();
    m_httpsPort = static_cast<quint16>(ready.value(QStringLiteral("https")).toInt());
    m_untrustedPort = static_cast<quint16>(ready.value(QStringLiteral("https_untrusted")).toInt());
    m_httpPort = static_cast<quint16>(ready.value(QStringLiteral("http")).toInt());
    const auto ca = QSslCertificate::fromPath(ready.value(QStringLiteral("ca")).toString());
    // A line that is not JSON parses to an empty object, whose missing ports read as 0, so it is
    // refused here as well.
    if (m_httpsPort == 0 || m_httpPort == 0 || ca.isEmpty()) {
        *error = QStringLiteral("loopback service sent no ports or CA");
        return false;
    }
    // Works on a copy of the defaults, so the process-wide configuration does not gain the test
    // CA.
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.addCaCertificates(ca);
    m_ca = ca;
    return true;
}

ServiceEndpoint LoopbackService::endpoint() const
{
    return ServiceEndpoint{QStringLiteral("127.0.0.1"), m_httpsPort, m_httpPort};
}

PostOptions LoopbackService::options(std::chrono::milliseconds timeout) const
{
    return PostOptions{m_tls, timeout};
}

ServicePostFunction LoopbackService::poster(std::chrono::milliseconds timeout) const
{
    // Endpoint and options are copied into the function, so it can outlive this object, but it
    // keeps the ports known at this moment.
    return [endpoint = endpoint(), options = options(timeout)](const QString &path, const QStringList &fields) {
        return PostToService(endpoint, path, fields, options);
    };
}

void LoopbackService::script(const QList<LoopbackReply> &https, const QList<LoopbackReply> &http)
{
    // Each script gets the next number. With a shared service, a start at second 1700000123 sets
    // 12300, so its first script is 12301; a start one second later sets 12400, which leaves room
    // for 100 scripts before the two overlap.
    const QJsonObject doc{{QStringLiteral("generation"), ++m_generation},
                          {QStringLiteral("https"), toJson(https)},
                          {QStringLiteral("http"), toJson(http)}};
    // Written whole and renamed, so the service never reads half a script.
    QSaveFile file(QDir(m_folder).filePath(QStringLiteral("script.json")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(doc).toJson());
        file.commit();
    }
    // Tests then count from this script on, without the requests of the one before.
    clearRecords();
}

QList<LoopbackRecord> LoopbackService::records() const
{
    QList<LoopbackRecord> out;
    QFile file(QDir(m_folder).filePath(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return out;
    while (!file.atEnd()) {
        const QJsonObject o = QJsonDocument::fromJson(file.readLine()).object();
        // A blank or half-written line comes out as an empty object and is skipped; the file is
        // read afresh on each call, so a later call can still pick that record up.
        if (o.isEmpty())
            continue;
        LoopbackRecord r;
        r.scheme = o.value(QStringLiteral("scheme")).toString();
        r.listener = o.value(QStringLiteral("listener")).toString();
        r.event = o.value(QStringLiteral("event")).toString();
        r.method = o.value(QStringLiteral("method")).toString();
        r.path = o.value(QStringLiteral("path")).toString();
        r.error = o.value(QStringLiteral("error")).toString();
        // Latin-1 makes one byte of each character up to U+00FF: U+00E9 becomes the single byte
        // E9, where UTF-8 would give two.
        r.body = o.value(QStringLiteral("body")).toString().toLatin1();
        const QJsonObject headers = o.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            r.headers.insert(it.key(), it.value().toString());
        // Fields come as [name, value] pairs rather than an object, so their order and repeated
        // names are kept.
        for (const QJsonValue &pair : o.value(QStringLiteral("fields")).toArray()) {
            const QJsonArray p = pair.toArray();
            r.fields.append({p.at(0).toString(), p.at(1).toString()});
        }
        out.append(r);
    }
    return out;
}

QList<LoopbackRecord> LoopbackService::requests() const
{
    QList<LoopbackRecord> out;
    for (const LoopbackRecord &r : records())
        if (r.event == QStringLiteral("request"))
            out.append(r);
    return out;
}

bool LoopbackService::hasRecord(const QString &event) const
{
    // Looks at events of every kind, where requests() keeps only "request".
    const auto all = records();
    return std::any_of(all.begin(), all.end(), [&](const LoopbackRecord &r) { return r.event == event; });
}

void LoopbackService::clearRecords()
{
    // Removing a file that is not there does no harm, and records() takes a missing file as an
    // empty list.
    QFile::remove(QDir(m_folder).filePath(QStringLiteral("requests.jsonl")));
}

quint16 LoopbackService::closedPort()
{
    QTcpServer probe;
    // Given no port number, the system picks a free one; once closed again, connections to it are
    // refused until some other program takes it.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
