#include "platform/Folders.h"
#include "platform/windows/WinText.h"

#include <QDir>
#include <QFileInfo>

#include <shlobj.h>

#include <vector>

namespace Folders {

QString programFilePath()
{
    // Long paths: grow the buffer until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return QDir::fromNativeSeparators(QString::fromWCharArray(buffer.data(), int(n)));
        buffer.resize(buffer.size() * 2);
    }
}

QString programFolder()
{
    return QFileInfo(programFilePath()).absolutePath();
}

QString roamingAppData()
{
    wchar_t *path = nullptr;
    // KF_FLAG_CREATE: a new profile may not have the folder yet.
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path);
    QString folder;
    if (SUCCEEDED(hr) && path)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return QDir::isAbsolutePath(folder) ? folder : QString();
}

bool probeWritable(const QString &folder, const QString &probeName)
{
    const std::wstring path = WinText::wide(QDir::toNativeSeparators(folder + u'/' + probeName));
    // CREATE_NEW: a leftover probe file makes the folder count as not writable.
    const WinHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

} // namespace Folders
