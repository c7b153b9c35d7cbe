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

} // namespace

bool read(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
