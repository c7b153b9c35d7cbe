#pragma once

#include <QString>

// A program of this build by its plain name ("tolvane-sound"), spelt as the
// platform names executables: tolvane-sound on Linux, tolvane-sound.exe on Windows.
inline QString builtProgramName(const QString &name)
{
    return name + QStringLiteral(TOLVANE_EXE_SUFFIX);
}

inline QString builtProgram(const QString &name)
{
    return qEnvironmentVariable("TOLVANE_BUILD_DIR") + u'/' + builtProgramName(name);
}
