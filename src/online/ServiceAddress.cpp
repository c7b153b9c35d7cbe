#include "online/FormPoster.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Letters, digits and hyphens in dot-separated labels of 1 to 63 characters, no
// label starting or ending with a hyphen.
bool isHostName(const QString &host)
{
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    if (host.isEmpty() || host.size() > 253)
        return false;
    const QStringList labels = host.split(u'.');
    return std::all_of(labels.begin(), labels.end(), [](const QString &l) { return label.match(l).hasMatch(); });
}

bool isAddressLiteral(const QString &host)
{
    // A scope ("%eth0") would name a local interface: not a service's address.
    QHostAddress address;
    return !host.contains(u'%') && address.setAddress(host);
}

// An absolute path of URL path characters, with an optional query; no fragment,
// no spaces, no backslashes.
bool isAbsolutePath(const QString &path)
{
    static const QRegularExpression shape(QStringLiteral("^/[A-Za-z0-9._~!$&'()*+,;=:@%/-]*(\\?[A-Za-z0-9._~!$&'()*+,;=:@%/?-]*)?$"));
    return !path.startsWith(QStringLiteral("//")) && shape.match(path).hasMatch();
}

} // namespace

void CheckServiceAddress(const QString &host, const QString &path)
{
    if (!isHostName(host) && !isAddressLiteral(host))
        throw PostError(QStringLiteral("Not a plain host name or IP address: ") + host);
    if (!isAbsolutePath(path))
        throw PostError(QStringLiteral("Not an absolute path: ") + path);
}
