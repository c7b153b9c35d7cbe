#include "online/ServiceEndpoint.h"

namespace {

QString urlFor(const char *scheme, const QString &host, quint16 port, quint16 standardPort, const QString &path)
{
    // An IPv6 address goes in brackets, or its colons would read as a port.
    QString url = QString::fromLatin1(scheme) + QStringLiteral("://")
                  + (host.contains(u':') ? QString(u'[' + host + u']') : host);
    if (port != standardPort)
        url += u':' + QString::number(port);
    return url + path;
}

} // namespace

QString ServiceEndpoint::httpsUrl(const QString &path) const
{
    return urlFor("https", host, httpsPort, 443, path);
}

QString ServiceEndpoint::httpUrl(const QString &path) const
{
    return urlFor("http", host, httpPort, 80, path);
}
