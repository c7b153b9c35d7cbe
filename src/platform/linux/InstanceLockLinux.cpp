#include "platform/InstanceLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

QString lockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QFile::decodeName(runtime)).exists())
        return QFile::decodeName(runtime);
    return QDir::tempPath();
}

} // namespace

std::unique_ptr<InstanceLock> acquireInstanceLock(const QString &name)
{
    const QString path = lockFolder() + u'/' + name + QStringLiteral(".lock");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FlockInstanceLock>(fd);
}
