#include "platform/RegularFile.h"
#include "platform/windows/WinText.h"

#include <QDir>

#include <fcntl.h>
#include <io.h>

namespace RegularFile {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Opens without blocking on anything: a pipe or device answers to GetFileType, a
// folder needs FILE_FLAG_BACKUP_SEMANTICS to open at all and so fails here.
HANDLE openFile(const QString &path, QString *error)
{
    const std::wstring name = WinText::wide(QDir::toNativeSeparators(path));
    HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fail(error, WinText::errorText(GetLastError()));
        return INVALID_HANDLE_VALUE;
    }
    // Checked on the opened file, so a swap after a check by name cannot slip through.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        fail(error, QStringLiteral("not a regular file"));
        return INVALID_HANDLE_VALUE;
    }
    return h;
}

} // namespace

int openForReading(const QString &path, QString *error)
{
    HANDLE h = openFile(path, error);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    // The C runtime's descriptor owns the handle from here on.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        fail(error, QStringLiteral("no file descriptor left"));
    }
    return fd;
}

bool read(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes)
{
    const WinHandle file(openFile(path, error));
    if (!file.valid())
        return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return fail(error, WinText::errorText(GetLastError()));
    if (size.QuadPart > maxBytes)
        return fail(error, QStringLiteral("larger than %1 bytes").arg(maxBytes));

    QByteArray data;
    data.resize(qsizetype(size.QuadPart));
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            // The file may grow while it is read; never past the limit.
            if (data.size() >= maxBytes) {
                char probe = 0;
                DWORD more = 0;
                if (ReadFile(file.get(), &probe, 1, &more, nullptr) && more > 0)
                    return fail(error, QStringLiteral("larger than %1 bytes").arg(maxBytes));
                break;
            }
            data.resize(std::min<qint64>(maxBytes, std::max<qint64>(4096, data.size() * 2)));
        }
        const DWORD want = DWORD(std::min<qint64>(data.size() - filled, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), data.data() + filled, want, &got, nullptr))
            return fail(error, WinText::errorText(GetLastError()));
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(filled);
    bytes = std::move(data);
    return true;
}

} // namespace RegularFile
