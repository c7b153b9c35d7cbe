#include "platform/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
int openNonBlocking(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

} // namespace

int openForReading(const QString &path, QString *error)
{
    const int fd = openNonBlocking(path);
    if (fd < 0) {
        fail(error, systemError(errno));
        return -1;
    }
    // Checked on the opened file, so a swap after a check by name cannot slip through.
    struct stat st {};
    QString reason;
    if (::fstat(fd, &st) != 0)
        reason = systemError(errno);
    else if (!S_ISREG(st.st_mode))
        reason = QStringLiteral("not a regular file");
    // Blocking again: whoever reads the descriptor expects plain reads.
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        reason = systemError(errno);
    if (reason.isEmpty())
        return fd;
    ::close(fd);
    fail(error, reason);
    return -1;
}

bool read(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes)
{
    const int fd = openNonBlocking(path);
    if (fd < 0)
        return fail(error, systemError(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    // Checked on the opened file, so a swap after a check by name cannot slip through.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(error, systemError(errno));
    if (!S_ISREG(st.st_mode))
        return fail(error, QStringLiteral("not a regular file"));
    if (st.st_size > maxBytes)
        return fail(error, QStringLiteral("larger than %1 bytes").arg(maxBytes));

    QByteArray data;
    data.resize(static_cast<qsizetype>(st.st_size));
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            // The file may grow while it is read; never past the limit.
            if (data.size() >= maxBytes) {
                char probe = 0;
                const ssize_t more = ::read(fd, &probe, 1);
                if (more > 0)
                    return fail(error, QStringLiteral("larger than %1 bytes").arg(maxBytes));
                if (more < 0 && errno == EINTR)
                    continue;
                break;
            }
            data.resize(std::min<qint64>(maxBytes, std::max<qint64>(4096, data.size() * 2)));
        }
        const ssize_t got = ::read(fd, data.data() + filled, static_cast<size_t>(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(error, systemError(errno));
        }
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(filled);
    bytes = std::move(data);
    return true;
}

} // namespace RegularFile
