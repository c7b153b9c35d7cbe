#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The client's identity values the update check sends. Each call reads afresh.
class ClientIdentity {
public:
    virtual ~ClientIdentity() = default;
    virtual QString ReadComputerName() const = 0;
    virtual QString ReadUserName() const = 0;      // "Unknown" when the system has none
    virtual QString OsDescription() const = 0;
    virtual QString UserLocaleName() const = 0;    // "de-DE"; "en-US" for the C locale
    virtual QString ReadMachineGuid() const = 0;   // app-specific, never the raw id; "" when unreadable
};

// The running system's identity.
const ClientIdentity &systemIdentity();

// Pure text rules behind the readers, shared by every backend and tested alone.
namespace IdentityText {

// The value of one key of an os-release file, with its shell quoting removed; "" when absent.
QString osReleaseValue(QStringView osRelease, QStringView key);

// "<name> (Version <major>.<minor>, Build <patch>, <bits>-bit Edition)" from a
// pretty name (empty: "Linux"), a kernel release such as "6.1.0-18-amd64" (missing
// numbers count as 0) and the machine name ("x86_64", "i686", ...).
QString osDescription(const QString &prettyName, const QString &kernelRelease, const QString &machine);

// "language-COUNTRY" from a locale name "ll[_CC][.codeset][@modifier]"; a language
// alone takes its main country; "C", "POSIX", empty or unknown give "en-US".
QString localeName(const QString &posixLocale);

// An application-specific id derived from a machine id (32 hex digits), the way
// systemd derives them: HMAC-SHA256 of the application's own id keyed by the
// machine id, first 16 bytes as a version 4 UUID, written as
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". "" when the machine id is not 32 hex
// digits or all zero. The machine id itself never appears in the result.
QString appSpecificMachineGuid(const QByteArray &machineIdText);

} // namespace IdentityText
