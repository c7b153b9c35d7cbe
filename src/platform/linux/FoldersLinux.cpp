#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace Folders {

QString programFilePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString programFolder()
{
    return QFileInfo(programFilePath()).absolutePath();
}

QString roamingAppData()
{
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (!config.isEmpty() && config.startsWith('/'))
        return QFile::decodeName(config);
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        // Started without an environment (a service, a bare su): the account still has a home.
        if (const passwd *entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
            home = entry->pw_dir;
    }
    // A relative home would put the folder wherever the program was started.
    if (!home.startsWith('/'))
        return {};
    return QFile::decodeName(home) + QStringLiteral("/.config");
}

bool probeWritable(const QString &folder, const QString &probeName)
{
    const QByteArray path = QFile::encodeName(folder + u'/' + probeName);
    // O_EXCL: a leftover probe file makes the folder count as not writable.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(path.constData());
    return true;
}

} // namespace Folders
