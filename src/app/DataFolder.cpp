/*
 * Picks the folder that holds the settings and the log. choose() asks the probe about the
 * program's own folder first and falls back to a company and product folder under the roaming one,
 * reporting at most once per call. programFolderProbe() decides which probe choose() is given, so
 * that an installed copy takes the fallback.
 */
#include "app/DataFolder.h"

#include "platform/UserNotice.h"

#include <QDir>
#include <QFileInfo>

namespace DataFolder {

void reportOnStderr(const Sentence &message)
{
    userNotice(message);
}

QString choose(const QString &programFolder, const QString &roamingAppData,
               const QString &companyName, const QString &productName,
               const WritableProbe &writable, const Report &report)
{
    if (writable(programFolder))
        return programFolder + u'/';
    if (roamingAppData.isEmpty()) {
        // An empty roaming folder would put ours at the root of the file system.
        if (report)
            report({QStringLiteral("no folder for the user's settings (XDG_CONFIG_HOME and HOME are unset and the "
                                   "user has no home directory); the program's folder %1 is tried instead, and "
                                   "settings and the log may not be kept."),
                    {programFolder}});
        return programFolder + u'/';
    }
    const QString product = roamingAppData + u'/' + companyName + u'/' + productName;
    // A fresh account may not even have the roaming folder itself yet.
    if (!QDir().mkpath(product) || !QFileInfo(product).isDir()) {
        // An empty Report keeps this silent. The path is returned either way, so the caller may
        // get a folder that does not exist.
        if (report)
            report({QStringLiteral("the folder %1 cannot be created; settings and the log will not be kept."), {product}});
    }
    return product + u'/';
}

WritableProbe programFolderProbe(bool installedCopy, WritableProbe probe)
{
    // The probe passed in is dropped without being asked.
    if (installedCopy)
        return [](const QString &) { return false; };
    return probe;
}

} // namespace DataFolder
