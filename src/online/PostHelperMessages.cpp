/*
 * Turns requests and outcomes into compact JSON objects and back again. Both decoders parse
 * through objectOf and then check the type of every value they need, so the caller gets a fully
 * filled structure or nullopt, not a half-read one. The key names are the contract between each
 * encoder and its decoder and must change together.
 */
#include "online/PostHelperMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonObject> objectOf(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Accepts whole numbers from 1 to 65535. JSON numbers arrive as doubles, so the range is tested
// before the cast to int, which would be undefined for a huge value. The round trip then refuses
// fractions: 443.5 becomes 443 and no longer matches.
std::optional<quint16> portOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double port = value.toDouble();
    if (port < 1 || port > 65535 || port != static_cast<double>(static_cast<int>(port)))
        return std::nullopt;
    return static_cast<quint16>(port);
}

} // namespace

QByteArray encodePostRequest(const PostRequest &request)
{
    const QJsonObject object{{u"host"_qs, request.endpoint.host},
                             {u"httpsPort"_qs, request.endpoint.httpsPort},
                             {u"httpPort"_qs, request.endpoint.httpPort},
                             {u"path"_qs, request.path},
                             {u"fields"_qs, QJsonArray::fromStringList(request.fields)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PostRequest> decodePostRequest(const QByteArray &bytes)
{
    const auto object = objectOf(bytes);
    if (!object)
        return std::nullopt;
    // A missing key reads as an undefined value and fails the type tests below, just like a
    // wrongly typed one.
    const QJsonValue host = object->value(u"host"), path = object->value(u"path"), fields = object->value(u"fields");
    const auto httpsPort = portOf(object->value(u"httpsPort"));
    const auto httpPort = portOf(object->value(u"httpPort"));
    if (!host.isString() || !path.isString() || !fields.isArray() || !httpsPort || !httpPort)
        return std::nullopt;
    PostRequest request;
    request.endpoint.host = host.toString();
    request.endpoint.httpsPort = *httpsPort;
    request.endpoint.httpPort = *httpPort;
    request.path = path.toString();
    // One entry that is not a string refuses the whole request; an empty array is accepted.
    for (const QJsonValue &field : fields.toArray()) {
        if (!field.isString())
            return std::nullopt;
        request.fields.append(field.toString());
    }
    return request;
}

QByteArray encodePostOutcome(const PostOutcome &outcome)
{
    const QJsonObject object = outcome.ok ? QJsonObject{{u"ok"_qs, true}, {u"reply"_qs, outcome.reply}}
                                          : QJsonObject{{u"ok"_qs, false}, {u"error"_qs, outcome.error}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<PostOutcome> decodePostOutcome(const QByteArray &bytes)
{
    const auto object = objectOf(bytes);
    if (!object)
        return std::nullopt;
    const QJsonValue ok = object->value(u"ok");
    // toBool gives false for a value that is not a boolean, so "error" is looked up then, and the
    // isBool test still refuses the answer.
    const QJsonValue text = object->value(ok.toBool() ? u"reply" : u"error");
    if (!ok.isBool() || !text.isString())
        return std::nullopt;
    PostOutcome outcome;
    outcome.ok = ok.toBool();
    (outcome.ok ? outcome.reply : outcome.error) = text.toString();
    return outcome;
}
