#include "platform/InstanceLock.h"

#include "platform/UserNotice.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// flock() belongs to the open file description: the kernel drops it when the
// process dies, even by SIGKILL, so a stale lock file never blocks a later start.
class FlockInstanceLock final : public InstanceLock {
public:
    explicit FlockInstanceLock(int fd) : m_fd(fd) {}
    ~FlockInstanceLock() override { ::close(m_fd); }
    FlockInstanceLock(const FlockInstanceLock &) = delete;
    FlockInstanceLock &operator=(const FlockInstanceLock &) = delete;

private:
    int m_fd = -1;
};

// Stands in when no lock file can be made anywhere: running unguarded beats never running.
class NoInstanceLock final : public InstanceLock {};

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd = -1;
};

// The places a lock file may live, best first. Without a runtime folder the lock goes
// to the temporary folder under a name of this user's own, and if someone else has
// put something there, to the home folder.
QStringList candidatePaths(const QString &name)
{
    QStringList paths;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/'))
        paths << QFile::decodeName(runtime) + u'/' + name + QStringLiteral(".lock");
    paths << QDir::tempPath() + u'/' + name + u'-' + QString::number(::geteuid()) + QStringLiteral(".lock");
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        paths << QFile::decodeName(home) + QStringLiteral("/.") + name + QStringLiteral(".lock");
    return paths;
}

// Opens path as a lock file of this user's own: a link is not followed (a planted
// one could make us create files elsewhere) and a file of another user is refused
// (its owner could hold it and keep us from ever starting).
int openOwnLockFile(const QString &path, QString &reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        reason = QStringLiteral("not a file of this user");
        return -1;
    }
    return fd;
}

int tryLock(int fd)
{
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

void ignoreSignal(int) {}

// Blocks in flock until the holder lets go or the deadline passes. A timer signal
// aimed at this thread alone breaks the wait every few milliseconds to look at the
// clock; repeating it means a signal that lands just before flock blocks is no loss.
int lockWaiting(int fd, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const int signal = SIGRTMIN;
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = ignoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: flock must return with EINTR
    if (::sigaction(signal, &action, &previous) != 0)
        return errno;
    sigset_t unblock, previousMask;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, &previousMask);

    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = ::gettid();
    timer_t timer {};
    int result = EWOULDBLOCK;
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
        struct itimerspec every {};
        every.it_value.tv_nsec = 20'000'000;
        every.it_interval.tv_nsec = 20'000'000;
        ::timer_settime(timer, 0, &every, nullptr);
        for (;;) {
            if (::flock(fd, LOCK_EX) == 0) {
                result = 0;
                break;
            }
            if (errno != EINTR) {
                result = errno;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                result = EWOULDBLOCK;
                break;
            }
        }
        ::timer_delete(timer);
    } else {
        result = errno;
    }
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(signal, &previous, nullptr);
    return result;
}

} // namespace

std::unique_ptr<InstanceLock> acquireInstanceLock(const QString &name, std::chrono::milliseconds wait)
{
    const QStringList paths = candidatePaths(name);
    for (const QString &path : paths) {
        QString reason;
        Descriptor fd(openOwnLockFile(path, reason));
        if (fd.get() >= 0) {
            int error = tryLock(fd.get());
            if (error == EWOULDBLOCK && wait.count() > 0)
                error = lockWaiting(fd.get(), wait);
            if (error == 0)
                return std::make_unique<FlockInstanceLock>(fd.release());
            // Only a lock held by someone else means that another copy runs.
            if (error == EWOULDBLOCK)
                return nullptr;
            reason = QString::fromLocal8Bit(std::strerror(error));
        }
        userNotice({QStringLiteral("cannot use the lock file %1: %2"), {path, reason}});
    }
    userNotice(QStringLiteral("no single-instance lock could be made; running without one"));
    return std::make_unique<NoInstanceLock>();
}
