#include "platform/InstanceLock.h"
#include "platform/ProgramRestart.h"

#include <QProcess>

bool startWaitingInstance(const QString &programFile, QString &error)
{
    QProcess process;
    process.setProgram(programFile);
    process.setArguments({QString::fromLatin1(WaitForLockArgument)});
    // The mutex handle is not inheritable, so the new copy waits for this one to end.
    if (process.startDetached())
        return true;
    error = process.errorString();
    return false;
}
