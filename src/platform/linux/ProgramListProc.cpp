#include "platform/linux/ProgramListProc.h"

#include "platform/UserNotice.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Closes a descriptor or a folder stream when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

struct Folder {
    DIR *dir = nullptr;
    explicit Folder(DIR *d) : dir(d) {}
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;
    ~Folder()
    {
        if (dir)
            ::closedir(dir);
    }
};

// The start of a small file in a process folder; empty when the process ended while
// it was read or the file is not readable. One read: the kernel makes these files
// whole on each read, and the start is all that is looked at.
QByteArray headAt(int folder, const QByteArray &name, qsizetype cap)
{
    const Fd file(::openat(folder, name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return {};
    QByteArray data(cap, Qt::Uninitialized);
    ssize_t got = 0;
    do
        got = ::read(file.fd, data.data(), size_t(cap));
    while (got < 0 && errno == EINTR);
    data.truncate(got < 0 ? 0 : qsizetype(got));
    return data;
}

// The process table under /proc, read only when asked, for the user's own processes
// only: what other users and other sessions run on the machine is none of this
// user's breaks. A program is known by its short name (comm) and by the file name of
// its first argument, so names longer than the kernel's fifteen characters still
// match; an entry written with a folder matches by its file name.
//
// This runs once a second while a break is held, so each process costs as little as
// can be: its short name, its first argument only when the short name does not
// already give the best answer, and its owner (status, the dearest file the kernel
// makes) only for a process that would change the answer. The owner of the /proc
// folder is no shortcut: it is the effective user, and root for a process that made
// itself undumpable, so it would lose some of the user's own programs.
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
        QStringList wanted;
        wanted.reserve(names.size());
        for (const QString &name : names)
            wanted.append(QFileInfo(name).fileName());

        const Folder proc(::opendir(QFile::encodeName(m_root).constData()));
        if (!proc.dir) {
            cannotTell();
            return std::nullopt;
        }
        const int procFd = ::dirfd(proc.dir);
        // The index in names of the best answer so far: the first name that runs wins.
        qsizetype best = names.size();
        // While a break is held the same process is asked about every second: it is
        // looked at first, and when it is the first name no other process can change
        // the answer.
        const QByteArray last = m_lastFound;
        m_lastFound.clear();
        if (!last.isEmpty()) {
            const qsizetype found = matchIn(procFd, last, wanted, best);
            if (found >= 0) {
                best = found;
                m_lastFound = last;
                if (best == 0)
                    return names.at(0);
            }
        }
        const pid_t self = ::getpid();
        bool listed = false;
        while (const dirent *entry = ::readdir(proc.dir)) {
            const char *pid = entry->d_name;
            if (std::strcmp(pid, ".") == 0 || std::strcmp(pid, "..") == 0)
                continue;
            listed = true;
            if (!isProcessId(pid) || std::strtol(pid, nullptr, 10) == self || last == pid)
                continue;
            const qsizetype found = matchIn(procFd, pid, wanted, best);
            if (found < 0)
                continue;
            best = found;
            m_lastFound = pid;
            if (best == 0)
                break;
        }
        if (!listed) {
            cannotTell();
            return std::nullopt;
        }
        return best < names.size() ? std::optional<QString>(names.at(best)) : std::nullopt;
    }

private:
    static bool isProcessId(const char *name)
    {
        if (!*name)
            return false;
        for (const char *c = name; *c; ++c) {
            if (*c < '0' || *c > '9')
                return false;
        }
        return true;
    }

    // The first of wanted[0, end) that the process pid is, when it is the user's own;
    // -1 when it is none of them.
    qsizetype matchIn(int proc, const QByteArray &pid, const QStringList &wanted, qsizetype end) const
    {
        const QByteArray folder = pid + '/';
        qsizetype found = indexIn(wanted, end, shortName(proc, folder));
        if (found != 0) {
            const qsizetype byArgument = indexIn(wanted, found < 0 ? end : found, firstArgumentName(proc, folder));
            if (byArgument >= 0)
                found = byArgument;
        }
        return found >= 0 && realUid(proc, folder) == m_uid ? found : -1;
    }

    // The first of wanted[0, end) that is name (without case); -1 when none is.
    static qsizetype indexIn(const QStringList &wanted, qsizetype end, const QString &name)
    {
        if (name.isEmpty())
            return -1;
        for (qsizetype i = 0; i < end; ++i) {
            if (name.compare(wanted.at(i), Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // The real user of the process ("Uid:" of its status); nothing when unreadable.
    static std::optional<uint> realUid(int proc, const QByteArray &folder)
    {
        for (const QByteArray &line : headAt(proc, folder + "status", 4096).split('\n')) {
            if (!line.startsWith("Uid:"))
                continue;
            bool ok = false;
            const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
            return ok ? std::optional<uint>(uid) : std::nullopt;
        }
        return std::nullopt;
    }

    static QString shortName(int proc, const QByteArray &folder)
    {
        return QString::fromLocal8Bit(headAt(proc, folder + "comm", 64)).trimmed();
    }

    static QString firstArgumentName(int proc, const QByteArray &folder)
    {
        const QByteArray line = headAt(proc, folder + "cmdline", 4096);
        const qsizetype end = line.indexOf('\0');
        return QFileInfo(QString::fromLocal8Bit(end < 0 ? line : line.left(end))).fileName();
    }

    void cannotTell()
    {
        if (m_told)
            return;
        m_told = true;
        userNotice(QStringLiteral("running programs cannot be listed (/proc is not readable); breaks are not held for them"));
    }

    const QString m_root;
    const uint m_uid;
    QByteArray m_lastFound; // the process folder of the last answer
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
