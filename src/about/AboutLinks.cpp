/*
 * Builds the about box's addresses by concatenation: creditsPage and uninstallPage extend
 * homePage, which already ends in a slash, so their own parts start without one.
 */
#include "about/AboutLinks.h"

namespace AboutLinks {

QString homePage(const QString &host)
{
    return QStringLiteral("http://") + host + u'/';
}

QString creditsPage(const QString &host)
{
    return homePage(host) + QStringLiteral("blog/credits/");
}

QString uninstallPage(const QString &host)
{
    return homePage(host) + QStringLiteral("blog/how-to-uninstall-quarnix-software/");
}

QString licenseFile(const QString &programFolder)
{
    return programFolder + QStringLiteral("/license.txt");
}

} // namespace AboutLinks
