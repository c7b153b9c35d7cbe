#include "app/ServiceHost.h"

#ifndef TOLVANE_SERVICE_HOST_DEFAULT
#error "TOLVANE_SERVICE_HOST_DEFAULT must be set by the build"
#endif

namespace ServiceHost {

QString host()
{
    const QString fromEnvironment = qEnvironmentVariable("TOLVANE_SERVICE_HOST").trimmed();
    return fromEnvironment.isEmpty() ? QStringLiteral(TOLVANE_SERVICE_HOST_DEFAULT) : fromEnvironment;
}

QString helpAddress(const QString &host, const QString &productName)
{
    // Only A to Z are folded, as the address has always been built.
    QString path = productName;
    for (QChar &c : path) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
        else if (c == u' ')
            c = u'-';
    }
    return QStringLiteral("http://") + host + QStringLiteral("/help/") + path + u'/';
}

} // namespace ServiceHost
