#pragma once

#include "online/PostResult.h"
#include "online/ServiceEndpoint.h"

#include <QSslConfiguration>
#include <QStringList>
#include <chrono>

// How the form poster talks: production uses the system's trusted certificates;
// tests trust their own certificate authority and shorten the time-out.
struct PostOptions {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    std::chrono::milliseconds timeout{3000}; // connect and response, each
};

// Posts the fields as an HTML form to url and returns the reply body, decoded by
// its declared charset (UTF-8 when none). Blocks the calling thread; any thread
// may call it, each call has its own client (no reuse, cookies or cache).
// "https://" (exact): any completed exchange returns its body, whatever the status.
// Anything else is plain HTTP, where a status of 400 or above also fails.
// Redirects are not followed: the body of a 3xx reply is returned as it is.
// Throws PostError on a failed name lookup, connection, TLS handshake or time-out.
QString PostForm(const QString &url, const QStringList &fields, const PostOptions &options = {});

// The most reply body an exchange reads, after decompression: the service's
// answers are a few hundred bytes. A larger reply fails the attempt.
inline constexpr qint64 MaxReplyBytes = 64 * 1024;

// Throws PostError unless host is a plain host name or IP address literal (no
// user, port, path or other URL parts) and path is an absolute path.
void CheckServiceAddress(const QString &host, const QString &path);

// HTTPS first; on any failure the very same fields over plain HTTP on the same
// host. Throws the second attempt's PostError when both fail, and at once when
// CheckServiceAddress refuses the endpoint's host or the path.
QString PostToService(const ServiceEndpoint &endpoint, const QString &path, const QStringList &fields,
                      const PostOptions &options = {});
