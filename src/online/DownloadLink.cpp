/*
 * Chooses between an announced link and a fallback built from the service host.
 */
#include "online/DownloadLink.h"

QUrl downloadLinkTarget(const QString &downloadUrl, const QString &serviceHost)
{
    const QUrl announced(downloadUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = announced.scheme().toLower();
    if (announced.isValid() && !announced.host().isEmpty()
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")))
        return announced;
    return QUrl(QStringLiteral("http://") + serviceHost);
}
