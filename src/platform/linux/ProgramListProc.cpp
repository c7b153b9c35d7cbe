#include "platform/linux/ProgramListProc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The process table under /proc, read only when asked, for the user's own processes
// only: what other users and other sessions run on the machine is none of this
// user's breaks. A program is known by its short name (comm) and by the file name of
// its first argument, so names longer than the kernel's fifteen characters still
// match; an entry written with a folder matches by its file name.
class ProcProgramList final : public ProgramList {
public:
    ProcProgramList(QString root, uint uid)
        : m_root(std::move(root))
        , m_uid(uid)
    {
    }

    std::optional<QString> firstRunning(const QStringList &names) override
    {
        if (names.isEmpty())
            return std::nullopt;
        const QDir proc(m_root);
        const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (entries.isEmpty()) {
            cannotTell();
            return std::nullopt;
        }
        const QString self = QString::number(::getpid());
        for (const QString &entry : entries) {
            if (entry == self || !entry.front().isDigit())
                continue;
            const QString folder = m_root + u'/' + entry;
            if (realUid(folder) != m_uid)
                continue;
            for (const QString &name : {shortName(folder), firstArgumentName(folder)}) {
                if (name.isEmpty())
                    continue;
                for (const QString &wanted : names) {
                    if (name.compare(QFileInfo(wanted).fileName(), Qt::CaseInsensitive) == 0)
                        return wanted;
                }
            }
        }
        return std::nullopt;
    }

private:
    // A process may end while it is read: it is then simply not running.
    static QByteArray head(const QString &file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return {};
        return f.read(4096);
    }

    // The real user of the process ("Uid:" of its status); nothing when unreadable.
    static std::optional<uint> realUid(const QString &folder)
    {
        for (const QByteArray &line : head(folder + QStringLiteral("/status")).split('\n')) {
            if (!line.startsWith("Uid:"))
                continue;
            bool ok = false;
            const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
            return ok ? std::optional<uint>(uid) : std::nullopt;
        }
        return std::nullopt;
    }

    static QString shortName(const QString &folder)
    {
        return QString::fromLocal8Bit(head(folder + QStringLiteral("/comm"))).trimmed();
    }

    static QString firstArgumentName(const QString &folder)
    {
        const QByteArray line = head(folder + QStringLiteral("/cmdline"));
        const qsizetype end = line.indexOf('\0');
        return QFileInfo(QString::fromLocal8Bit(end < 0 ? line : line.left(end))).fileName();
    }

    void cannotTell()
    {
        if (m_told)
            return;
        m_told = true;
        qWarning("Tolvane: running programs cannot be listed (/proc is not readable); breaks are not held for them");
    }

    const QString m_root;
    const uint m_uid;
    bool m_told = false;
};

} // namespace

std::unique_ptr<ProgramList> createProcProgramList(const QString &procRoot, uint uid)
{
    return std::make_unique<ProcProgramList>(procRoot, uid);
}

std::unique_ptr<ProgramList> createProgramList()
{
    return createProcProgramList(QStringLiteral("/proc"), ::getuid());
}
