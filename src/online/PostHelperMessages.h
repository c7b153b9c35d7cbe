#pragma once

#include "online/PostResult.h"
#include "online/ServiceEndpoint.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

// What the program hands the post helper on its standard input, and what the
// helper answers on its standard output: one JSON object each, so that any text
// (line breaks, "=", "&", NUL) crosses unchanged.
struct PostRequest {
    ServiceEndpoint endpoint;
    QString path;
    QStringList fields;
};

// A request larger than this is refused by the helper; feedback texts are far smaller.
inline constexpr qsizetype MaxPostRequestBytes = 1024 * 1024;

// The largest answer the program reads from the helper: a reply of the poster's
// largest size (64 KiB) with every byte escaped in the JSON text still fits.
inline constexpr qsizetype MaxPostAnswerBytes = 512 * 1024;

QByteArray encodePostRequest(const PostRequest &request);
std::optional<PostRequest> decodePostRequest(const QByteArray &bytes);

QByteArray encodePostOutcome(const PostOutcome &outcome);
std::optional<PostOutcome> decodePostOutcome(const QByteArray &bytes);
