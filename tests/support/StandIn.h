#pragma once

#include "support/BuiltProgram.h"

#include <QDir>
#include <QLockFile>
#include <QStringList>

// The build's stand-in helper (tests/support/standin/StandIn.cpp). The code under
// test picks its arguments, so its actions go through TOLVANE_STAND_IN.
inline QString standInProgram()
{
    return qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/tests/") + builtProgramName(QStringLiteral("tolvane-test-stand-in"));
}

inline void setStandInActions(const QStringList &actions)
{
    qputenv("TOLVANE_STAND_IN", actions.join(u'\n').toUtf8());
}

// The stand-ins that held a lock in dir ("hold=DIR") and still run, on Linux
// including those not yet reaped.
inline QStringList standInsRunning(const QString &dir)
{
    QStringList running;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("stand-in-*.lock")}, QDir::Files)) {
        QLockFile probe(QDir(dir).filePath(name));
        probe.setStaleLockTime(0);
        if (probe.tryLock(0))
            probe.unlock();
        else
            running.append(name);
    }
    return running;
}

// How many stand-ins held a lock in dir.
inline qsizetype standInsStarted(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("stand-in-*.lock")}, QDir::Files).size();
}
