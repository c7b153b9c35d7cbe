#pragma once

#include <QString>

// The web pages and the file the about box opens.
namespace AboutLinks {

QString homePage(const QString &host);
QString creditsPage(const QString &host);
QString uninstallPage(const QString &host);
// license.txt in the program's folder.
QString licenseFile(const QString &programFolder);

} // namespace AboutLinks
