#pragma once

#include "online/FormPoster.h"
#include "online/ServicePost.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// One scripted answer of the loopback service.
struct LoopbackReply {
    int status = 200;
    QString body;
    QString contentType = QStringLiteral("text/html; charset=UTF-8");
    QString encoding = QStringLiteral("utf-8"); // how the body is put into bytes
    bool silent = false;                          // accept the request, never answer
    int repeat = 1;                               // the body this many times over
    QString gzip; // "good": sent gzip-compressed; "broken": a gzip stream cut and damaged
    QMap<QString, QString> headers;
};

// One thing the service saw: a request, or a TLS handshake that failed.
struct LoopbackRecord {
    QString scheme;   // "https" or "http"
    QString listener; // "https", "https_untrusted" or "http"
    QString event;    // "request" or "tls-failed"
    QString method;
    QString path;
    QMap<QString, QString> headers; // names in lower case
    QByteArray body;
    QList<QPair<QString, QString>> fields; // decoded by a standard form decoder
    QString error;
};

// A stand-in web service on 127.0.0.1 (tests/support/online/loopback_service.py):
// HTTPS with a certificate from a test CA, HTTPS with a certificate nobody trusts,
// and plain HTTP, each on a port of its own. options() trusts the test CA only
// inside this process, through the poster's injected TLS configuration.
class LoopbackService {
public:
    LoopbackService();
    ~LoopbackService();
    LoopbackService(const LoopbackService &) = delete;
    LoopbackService &operator=(const LoopbackService &) = delete;

    // Starts the service; false with a message when it cannot run here.
    bool start(QString *error);

    // The trusted HTTPS and the HTTP port; options() trust the test CA, with the given time-out.
    ServiceEndpoint endpoint() const;
    PostOptions options(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const;
    // PostToService in this process against endpoint() with options(timeout).
    ServicePostFunction poster(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const;
    quint16 httpsPort() const { return m_httpsPort; }
    quint16 untrustedHttpsPort() const { return m_untrustedPort; }
    quint16 httpPort() const { return m_httpPort; }
    const QSslConfiguration &trustingTls() const { return m_tls; }

    // The answers for the next requests of each scheme; the last one repeats.

    void script(const QList<LoopbackReply> &https, const QList<LoopbackReply> &http);
    QList<LoopbackRecord> records() const;
    QList<LoopbackRecord> requests() const; // records of event "request" only
    // Whether any record is of this event. The listeners record from threads of their
    // own, so neither the order of records nor their presence right after a reply is
    // given: wait with QTRY_VERIFY(service.hasRecord(...)).
    bool hasRecord(const QString &event) const;
    void clearRecords();

    // A loopback port that nothing listens on (connections are refused).
    static quint16 closedPort();

private:
    // The ports and CA from the service's ready line.
    bool takeReady(const QByteArray &line, QString *error);

    QTemporaryDir m_dir;
    QString m_folder; // the service's folder: m_dir, or the one it was started in for us
    QProcess m_process;
    quint16 m_httpsPort = 0;
    quint16 m_untrustedPort = 0;
    quint16 m_httpPort = 0;
    QSslConfiguration m_tls;
    int m_generation = 0;
    QList<QSslCertificate> m_ca;
#ifdef Q_OS_WIN
    std::unique_ptr<class TemporaryIssuers> m_issuers; // with a service started for us
#endif
};

// Under Wine the service (python3 and openssl of the Linux side) cannot be started
// from the test: the test's wrapper starts it there (scripts/lib/wine-run.sh). Where
// it is missing all the same, a test that needs it is skipped on Windows, and fails
// anywhere else.
#ifdef Q_OS_WIN
#define LOOPBACK_SERVICE_MISSING(error) QSKIP(qPrintable(QStringLiteral("needs the loopback service: ") + (error)))
#else
#define LOOPBACK_SERVICE_MISSING(error) QFAIL(qPrintable(error))
#endif
