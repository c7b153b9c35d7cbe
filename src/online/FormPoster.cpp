/*
 * Sends a form by POST and waits for the answer as text. PostForm runs one exchange: it encodes
 * the fields, spins a local event loop until the reply has finished, collects the body up to a cap
 * and decodes it by its declared charset. Failures it detects leave as PostError. PostToService
 * checks host and path before handing the work to PostForm.
 */
#include "online/FormPoster.h"

#include "online/FormEncoding.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

namespace {

// For the type text/html; charset="ISO-8859-1" the quotes are stripped and ISO-8859-1 is used.
// With several charset parameters the last one counts; a missing or unknown one means UTF-8.
QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    QByteArray charset;
    for (const QByteArray &param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        // "charset=" has 8 characters, so a longer parameter is one that carries a value.
        if (p.size() > 8 && p.left(8).toLower() == "charset=") {
            charset = p.mid(8).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.mid(1, charset.size() - 2);
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return QString::fromUtf8(body);
}

// The error Qt reports for an HTTP status of 400 or above.
QNetworkReply::NetworkError errorForStatus(int status)
{
    // Has to agree with Qt's own mapping, because exchangeCompleted compares the two. Unlisted
    // codes fall into two groups: 502 gives UnknownServerError, 429 UnknownContentError.
    switch (status) {
    case 400: case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default: return status >= 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
    }
}

// Completed: the server sent a status and any error is that status's own. Any
// other error (lookup, connection, TLS, time-out, a body that fails to
// decompress) fails the exchange, whatever the status.
bool exchangeCompleted(const QNetworkReply &reply)
{
    // Without a status no HTTP answer arrived. A 404 with ContentNotFoundError counts as
    // completed; a 404 with a time-out error does not.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const auto error = reply.error();
    return error == QNetworkReply::NoError || (status.toInt() >= 400 && error == errorForStatus(status.toInt()));
}

} // namespace

QString PostForm(const QString &url, const QStringList &fields, const PostOptions &options)
{
    const bool secure = url.startsWith(QStringLiteral("https://"));
    const QUrl target(url, QUrl::StrictMode);
    if (!target.isValid() || target.host().isEmpty())
        throw PostError(QStringLiteral("Invalid address: ") + url);

    // Must be declared before the reply: locals are destroyed in reverse order, and a manager that
    // went first would delete the reply the unique_ptr still owns.
    QNetworkAccessManager client;
    // A redirect is not followed; its own answer is what the caller gets.
    client.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

    QNetworkRequest request(target);
    request.setTransferTimeout(static_cast<int>(options.timeout.count()));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (secure) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        request.setRawHeader("Connection", "close");
        QSslConfiguration tls = options.tls;
        // Certificates are always checked, whatever configuration was handed in.
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        request.setSslConfiguration(tls);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
    }

    const std::unique_ptr<QNetworkReply> reply(client.post(request, formEncode(fields)));
    // The body is taken as it arrives, so that no more than the cap is ever held.
    QByteArray body;
    bool tooLarge = false;
    const auto take = [&] {
        // Asks for one byte beyond the cap, which tells a body of exactly MaxReplyBytes from a
        // longer one.
        body += reply->read(MaxReplyBytes + 1 - body.size());
        if (body.size() > MaxReplyBytes && !tooLarge) {
            // Set before abort(), which can emit signals at once and so re-enter this code.
            tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QIODevice::readyRead, take);
    // If the reply had already finished, its signal would be past and the loop would never end.
    // User input is held back while waiting, but timers and network events still run.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Fetches what is still buffered after the last readyRead.
    if (!tooLarge)
        take();
    // Tested before exchangeCompleted, since the abort leaves an error of its own that would hide
    // the real reason.
    if (tooLarge)
        throw PostError(QStringLiteral("The reply is larger than %1 bytes").arg(MaxReplyBytes));

    if (!exchangeCompleted(*reply))
        throw PostError(reply->errorString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Over plain HTTP a status of 400 or more is a failure. Over HTTPS the body of such an answer
    // is returned, so PostToService makes no second attempt.
    if (!secure && status >= 400)
        throw PostError(reply->errorString());
    return decodeBody(body, reply->rawHeader("Content-Type"));
}

QString PostToService(const ServiceEndpoint &endpoint, const QString &path, const QStringList &fields,
                      const PostOptions &options)
{
    // Stands outside the try, so an exception from this check reaches the caller and no request is
    // sent.
    CheckServiceAddress(endpoint.host, path);
    try {
        return PostForm(endpoint.httpsUrl(path), fields, options);
    } catch (const PostError &) {
        // Any HTTPS failure falls back to plain HTTP with the same fields.
    }
    return PostForm(endpoint.httpUrl(path), fields, options);
}
