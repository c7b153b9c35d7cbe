#include "platform/ClientIdentity.h"
#include "platform/windows/WinText.h"

#include <QSettings>

#include <lmcons.h>

namespace {

// RtlGetVersion tells the true version; GetVersionEx lies to programs without a manifest.
using RtlGetVersionFunction = LONG(WINAPI *)(OSVERSIONINFOW *);

OSVERSIONINFOW trueVersion()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        if (auto get = reinterpret_cast<RtlGetVersionFunction>(
                reinterpret_cast<void *>(GetProcAddress(ntdll, "RtlGetVersion"))))
            get(&info);
    }
    return info;
}

class WindowsIdentity final : public ClientIdentity {
public:
    QString ReadComputerName() const override
    {
        wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
        DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
        return GetComputerNameW(name, &size) ? QString::fromWCharArray(name, int(size)) : QString();
    }
    QString ReadUserName() const override
    {
        wchar_t name[UNLEN + 1] = {};
        DWORD size = UNLEN + 1;
        if (!GetUserNameW(name, &size) || size <= 1)
            return QStringLiteral("Unknown");
        return QString::fromWCharArray(name, int(size - 1));
    }
    QString OsDescription() const override
    {
        const OSVERSIONINFOW v = trueVersion();
        SYSTEM_INFO system{};
        GetNativeSystemInfo(&system);
        const int bits = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64
                                 || system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64
                             ? 64
                             : 32;
        const QSettings current(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                                QSettings::NativeFormat);
        QString name = current.value(QStringLiteral("ProductName")).toString();
        if (name.isEmpty())
            name = QStringLiteral("Windows");
        return QStringLiteral("%1 (Version %2.%3, Build %4, %5-bit Edition)")
            .arg(name)
            .arg(v.dwMajorVersion)
            .arg(v.dwMinorVersion)
            .arg(v.dwBuildNumber)
            .arg(bits);
    }
    QString UserLocaleName() const override
    {
        wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
        if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) <= 1)
            return QStringLiteral("en-US");
        return QString::fromWCharArray(name);
    }
    QString ReadMachineGuid() const override
    {
        // The 64-bit view: a 32-bit copy would otherwise read a redirected key.
        const QSettings crypto(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Cryptography"),
                               QSettings::Registry64Format);
        QString guid = crypto.value(QStringLiteral("MachineGuid")).toString();
        guid.remove(u'-');
        // Only the application-specific hash leaves this function, never the GUID.
        return IdentityText::appSpecificMachineGuid(guid.toLatin1());
    }
};

} // namespace

const ClientIdentity &systemIdentity()
{
    static const WindowsIdentity identity;
    return identity;
}
