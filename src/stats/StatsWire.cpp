/*
 * Turns statistics requests and replies into compact JSON and back. Both directions share the key
 * names and the DayFields table, so a key changed in an encoder must change in its decoder too.
 * The decoders go through objectOf and return false when the message as a whole is unusable;
 * inside a usable one, missing or mistyped values fall back to defaults, and days or alerts
 * without a valid date are dropped.
 */
#include "stats/StatsWire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The JSON names are the file's column names.
constexpr const auto &dayFields = DayFields;

QJsonArray daysToJson(const QList<DayStats> &days)
{
    QJsonArray array;
    for (const DayStats &d : days) {
        QJsonObject o;
        o.insert(QStringLiteral("day"), d.day.toString(Qt::ISODate));
        for (const DayField &f : dayFields)
            o.insert(QLatin1String(f.column), d.*f.member);
        array.append(o);
    }
    return array;
}

// Keeps figures from going below zero: -5 becomes 0, and so does a missing value or a string,
// through the default of toInteger.
qint64 count(const QJsonValue &v)
{
    return std::max<qint64>(0, v.toInteger(0));
}

QList<DayStats> daysFromJson(const QJsonArray &array)
{
    QList<DayStats> days;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        DayStats d;
        // An entry that is not an object, or has no day, gives an empty string here, hence an
        // invalid date, and is skipped: its figures would belong to no day.
        d.day = QDate::fromString(o.value(QStringLiteral("day")).toString(), Qt::ISODate);
        if (!d.day.isValid())
            continue;
        for (const DayField &f : dayFields)
            d.*f.member = count(o.value(QLatin1String(f.column)));
        days.append(d);
    }
    return days;
}

std::optional<QJsonObject> objectOf(const QByteArray &bytes)
{
    // Checked before parsing, so an oversized message costs no parse; one of exactly the limit
    // still passes.
    if (bytes.size() > MaxStatsMessageBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Writes into the caller's object because the request's own batch shares the top level with "file"
// and "read", while each earlier batch gets an object of its own. New keys must not clash with
// those of the request.
void batchToJson(const StatsBatch &batch, QJsonObject &o)
{
    QJsonArray alerts;
    for (const AlertRecord &a : batch.alerts) {
        QJsonObject alert;
        alert.insert(QStringLiteral("shown_at"), a.shownAt);
        alert.insert(QStringLiteral("day"), a.day.toString(Qt::ISODate));
        alert.insert(QStringLiteral("open_seconds"), a.openSeconds);
        alert.insert(QStringLiteral("start_working"), a.startWorking);
        alerts.append(alert);
    }
    o.insert(QStringLiteral("days"), daysToJson(batch.days));
    o.insert(QStringLiteral("alerts"), alerts);
    // An id is left out when empty, and batchFromJson reads the missing key back as an empty one.
    if (!batch.id.isEmpty())
        o.insert(QStringLiteral("batch"), batch.id);
}

StatsBatch batchFromJson(const QJsonObject &o)
{
    StatsBatch batch;
    batch.id = o.value(QStringLiteral("batch")).toString();
    // Through dayEntry, so that a day sent twice is added up rather than kept twice.
    StatsBatch days;
    days.days = daysFromJson(o.value(QStringLiteral("days")).toArray());
    for (const DayStats &d : std::as_const(days.days))
        batch.dayEntry(d.day).add(d);
    for (const QJsonValue &v : o.value(QStringLiteral("alerts")).toArray()) {
        const QJsonObject a = v.toObject();
        AlertRecord alert;
        alert.shownAt = a.value(QStringLiteral("shown_at")).toInteger(0);
        // Unlike the days, alerts are not merged: each one with a valid date is kept as a record
        // of its own.
        alert.day = QDate::fromString(a.value(QStringLiteral("day")).toString(), Qt::ISODate);
        alert.openSeconds = count(a.value(QStringLiteral("open_seconds")));
        alert.startWorking = a.value(QStringLiteral("start_working")).toBool();
        if (alert.day.isValid())
            batch.alerts.append(alert);
    }
    return batch;
}

} // namespace

QByteArray encodeStatsRequest(const StatsRequest &request)
{
    QJsonObject o;
    o.insert(QStringLiteral("file"), request.file);
    batchToJson(request.add, o);
    if (!request.earlier.isEmpty()) {
        QJsonArray earlier;
        // Earlier batches stay separate instead of being merged, since each must keep the id by
        // which the file recognises it.
        for (const StatsBatch &b : request.earlier) {
            QJsonObject batch;
            batchToJson(b, batch);
            earlier.append(batch);
        }
        o.insert(QStringLiteral("earlier"), earlier);
    }
    o.insert(QStringLiteral("read"), request.read);
    // A missing "read_from" decodes to an invalid date, which asks for the days from the very
    // first.
    if (request.readFrom.isValid())
        o.insert(QStringLiteral("read_from"), request.readFrom.toString(Qt::ISODate));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// On a message without a usable "file" string, request stays as it was. An empty file name also
// returns false, but only after request has been filled, so its content counts only when the
// result is true.
bool decodeStatsRequest(const QByteArray &bytes, StatsRequest &request)
{
    const auto o = objectOf(bytes);
    if (!o || !o->value(QStringLiteral("file")).isString())
        return false;
    // Reset first, as the earlier batches are appended and would otherwise join those already in
    // the caller's object.
    request = {};
    request.file = o->value(QStringLiteral("file")).toString();
    request.read = o->value(QStringLiteral("read")).toBool();
    request.readFrom = QDate::fromString(o->value(QStringLiteral("read_from")).toString(), Qt::ISODate);
    request.add = batchFromJson(*o);
    for (const QJsonValue &v : o->value(QStringLiteral("earlier")).toArray())
        request.earlier.append(batchFromJson(v.toObject()));
    return !request.file.isEmpty();
}

QByteArray encodeStatsReply(const StatsReply &reply)
{
    QJsonObject o;
    o.insert(QStringLiteral("saved"), reply.saved);
    if (!reply.error.isEmpty())
        o.insert(QStringLiteral("error"), reply.error);
    if (!reply.notice.isEmpty())
        o.insert(QStringLiteral("notice"), reply.notice);
    o.insert(QStringLiteral("days"), daysToJson(reply.days));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool decodeStatsReply(const QByteArray &bytes, StatsReply &reply)
{
    const auto o = objectOf(bytes);
    // "saved" is the one key a reply must have, and as a boolean: without it the caller could not
    // tell whether the figures reached the file. On false, reply is left untouched.
    if (!o || !o->value(QStringLiteral("saved")).isBool())
        return false;
    reply = {};
    reply.saved = o->value(QStringLiteral("saved")).toBool();
    reply.error = o->value(QStringLiteral("error")).toString();
    reply.notice = o->value(QStringLiteral("notice")).toString();
    reply.days = daysFromJson(o->value(QStringLiteral("days")).toArray());
    return true;
}
