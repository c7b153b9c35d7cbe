#pragma once

#include "engine/DoNotDisturbSource.h"
#include "engine/FullScreenSource.h"
#include "engine/QuietTimes.h"
#include "engine/RunningProgramSource.h"

// The program's quiet sources in the program's order, over watches and a program
// list the test owns (fakes; null where the test has none).
inline QuietTimes::Sources quietSources(QuietWatch *doNotDisturb, QuietWatch *fullScreen, ProgramList *programs)
{
    QuietTimes::Sources sources;
    sources.push_back(std::make_unique<DoNotDisturbSource>(doNotDisturb));
    sources.push_back(std::make_unique<FullScreenSource>(fullScreen));
    sources.push_back(std::make_unique<RunningProgramSource>(programs));
    return sources;
}
