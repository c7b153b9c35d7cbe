#include "platform/InstanceLock.h"
#include "platform/ProgramRestart.h"

#include <QProcess>

bool startWaitingInstance(const QString &programFile, QString &error)
{
    QProcess process;
    process.setProgram(programFile);
    process.setArguments({QString::fromLatin1(WaitForLockArgument)});
    // The lock's descriptor is close-on-exec, so the new copy does not inherit it.
    if (process.startDetached())
        return true;
    error = process.errorString();
    return false;
}
