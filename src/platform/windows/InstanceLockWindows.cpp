#include "platform/InstanceLock.h"
#include "platform/UserNotice.h"
#include "platform/windows/WinText.h"

#include <QCryptographicHash>

namespace {

// The system releases a mutex whose owner ends, however it ends (the next owner
// sees WAIT_ABANDONED), so a crashed copy never blocks a later start.
class MutexInstanceLock final : public InstanceLock {
public:
    explicit MutexInstanceLock(HANDLE mutex) : m_mutex(mutex) {}
    ~MutexInstanceLock() override { ReleaseMutex(m_mutex.get()); }

private:
    WinHandle m_mutex;
};

// Stands in when no mutex can be made: running unguarded beats never running.
class NoInstanceLock final : public InstanceLock {};

// One name per user and session: "Local\" keeps it to this session, the user's SID
// (hashed: the mutex name space has a length limit) to this user.
QString mutexName(const QString &name)
{
    const QByteArray user = QCryptographicHash::hash(WinText::currentUserSid().toUtf8(), QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    QString safe = name;
    safe.replace(u'\\', u'_');
    return QStringLiteral("Local\\") + safe + u'-' + QString::fromLatin1(user);
}

} // namespace

std::unique_ptr<InstanceLock> acquireInstanceLock(const QString &name, std::chrono::milliseconds wait)
{
    const std::wstring wideName = WinText::wide(mutexName(name));
    WinHandle mutex(CreateMutexW(nullptr, FALSE, wideName.c_str()));
    if (!mutex.valid()) {
        const DWORD error = GetLastError();
        // A mutex of another user's under our name, or any other object: treat as held.
        if (error == ERROR_ACCESS_DENIED)
            return nullptr;
        userNotice({QStringLiteral("no single-instance lock could be made (%1); running without one"),
                    {WinText::errorText(error)}});
        return std::make_unique<NoInstanceLock>();
    }
    const DWORD waited = WaitForSingleObject(mutex.get(), DWORD(std::max<qint64>(0, wait.count())));
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return std::make_unique<MutexInstanceLock>(mutex.release());
    return nullptr;
}
