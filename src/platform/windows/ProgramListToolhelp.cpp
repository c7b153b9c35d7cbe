#include "platform/QuietWatch.h"
#include "platform/windows/WinText.h"

#include <tlhelp32.h>

namespace {

// The process snapshot lists every process of the machine; only those of the
// user's own session count, as on a shared machine another user's programs are not
// this user's business.
class ToolhelpProgramList final : public ProgramList {
public:
    std::optional<QString> firstRunning(const QStringList &names) override
    {
        if (names.isEmpty())
            return std::nullopt;
        DWORD ownSession = 0;
        if (!ProcessIdToSessionId(GetCurrentProcessId(), &ownSession))
            return std::nullopt;
        const WinHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        if (!snapshot.valid())
            return std::nullopt;
        QStringList running;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
            DWORD session = 0;
            if (ProcessIdToSessionId(entry.th32ProcessID, &session) && session == ownSession)
                running.append(QString::fromWCharArray(entry.szExeFile));
        }
        // In the order of names: the first name that runs wins.
        for (const QString &name : names) {
            for (const QString &program : running) {
                if (program.compare(name, Qt::CaseInsensitive) == 0)
                    return name;
            }
        }
        return std::nullopt;
    }
};

} // namespace

std::unique_ptr<ProgramList> createProgramList()
{
    return std::make_unique<ToolhelpProgramList>();
}
