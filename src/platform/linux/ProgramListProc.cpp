#include "platform/QuietWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The process table under /proc, read only when asked. A program is known by its
// short name (comm) and by the file name of its first argument, so names longer than
// the kernel's fifteen characters still match.
class ProcProgramList final : public ProgramList {
public:
    std::optional<QString> firstRunning(const QStringList &names) override
    {
        if (names.isEmpty())
            return std::nullopt;
        const QDir proc(QStringLiteral("/proc"));
        const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (entries.isEmpty()) {
            cannotTell();
            return std::nullopt;
        }
        const QString self = QString::number(::getpid());
        for (const QString &entry : entries) {
            if (entry == self || !entry.front().isDigit())
                continue;
            const QString folder = QStringLiteral("/proc/") + entry;
            for (const QString &name : {shortName(folder), firstArgumentName(folder)}) {
                if (name.isEmpty())
                    continue;
                for (const QString &wanted : names) {
                    if (name.compare(wanted, Qt::CaseInsensitive) == 0)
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

    bool m_told = false;
};

} // namespace

std::unique_ptr<ProgramList> createProgramList()
{
    return std::make_unique<ProcProgramList>();
}
