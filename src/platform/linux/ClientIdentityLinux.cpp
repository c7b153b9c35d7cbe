/*
 * Answers questions about the machine and its user from system calls, small system files and
 * environment variables, leaving the shaping of the system description, locale name and machine id
 * to IdentityText. One stateless object does the work, and it keeps no results, so each question
 * reads the system afresh.
 */
#include "platform/ClientIdentity.h"

#include <QFile>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace {

QByteArray readSmallFile(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // A longer file is cut at 65,536 bytes. A failed read gives an empty array, just as a missing
    // file does.
    return file.read(64 * 1024);
}

class LinuxIdentity final : public ClientIdentity {
public:
    QString ReadComputerName() const override
    {
        char name[HOST_NAME_MAX + 1] = {};
        // Offering one byte less than the array holds keeps the last zero in place, so the name
        // stays terminated even if it fills the space.
        if (gethostname(name, sizeof name - 1) != 0)
            return QString();
        return QString::fromLocal8Bit(name);
    }

    QString ReadUserName() const override
    {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf() answers -1 when it has no figure, which the cast would turn into an enormous
        // size.
        std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
        passwd entry{};
        passwd *found = nullptr;
        // An account without an entry is no error to getpwuid_r(): it returns 0 and leaves found
        // null. The name it finds lies in buffer, so it must be converted before this method
        // returns.
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name
            || !*found->pw_name)
            return QStringLiteral("Unknown");
        return QString::fromLocal8Bit(found->pw_name);
    }

    QString OsDescription() const override
    {
        QByteArray osRelease = readSmallFile("/etc/os-release");
        if (osRelease.isEmpty())
            osRelease = readSmallFile("/usr/lib/os-release");
        utsname uts{};
        const bool haveUts = uname(&uts) == 0;
        return IdentityText::osDescription(
            IdentityText::osReleaseValue(QString::fromUtf8(osRelease), u"PRETTY_NAME"),
            haveUts ? QString::fromLatin1(uts.release) : QString(),
            haveUts ? QString::fromLatin1(uts.machine) : QString());
    }

    QString UserLocaleName() const override
    {
        // The locale that formats the user's dates and numbers, as POSIX picks it.
        for (const char *name : {"LC_ALL", "LC_TIME", "LANG"}) {
            // An empty variable counts as unset: with LC_ALL empty and LC_TIME=de_DE.UTF-8, the
            // second one decides.
            const QString value = qEnvironmentVariable(name);
            if (!value.isEmpty())
                return IdentityText::localeName(value);
        }
        return IdentityText::localeName(QString());
    }

    QString ReadMachineGuid() const override
    {
        QByteArray id = readSmallFile("/etc/machine-id");
        // A file holding nothing but a newline counts as absent too.
        if (id.trimmed().isEmpty())
            id = readSmallFile("/var/lib/dbus/machine-id");
        return IdentityText::appSpecificMachineGuid(id);
    }
};

} // namespace

const ClientIdentity &systemIdentity()
{
    static const LinuxIdentity identity;
    return identity;
}
