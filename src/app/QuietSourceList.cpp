/*
 * Makes a new set of quiet sources on each call, giving each one what its create function returns.
 * The list owns the sources, so whoever takes it decides how long they live.
 */
#include "app/QuietSourceList.h"

#include "engine/BannersOffSource.h"
#include "engine/DoNotDisturbSource.h"
#include "engine/FullScreenSource.h"
#include "engine/RunningProgramSource.h"
#include "platform/QuietWatch.h"

QuietTimes::Sources desktopQuietSources()
{
    QuietTimes::Sources sources;
    sources.push_back(std::make_unique<DoNotDisturbSource>(createDoNotDisturbWatch()));
    sources.push_back(std::make_unique<BannersOffSource>(createBannersOffWatch()));
    sources.push_back(std::make_unique<FullScreenSource>(createFullScreenWatch()));
    sources.push_back(std::make_unique<RunningProgramSource>(createProgramList()));
    return sources;
}
