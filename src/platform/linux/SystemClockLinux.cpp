#include "platform/Clock.h"

#include <time.h>

namespace {

std::optional<std::chrono::nanoseconds> read(clockid_t id)
{
    timespec ts{};
    if (clock_gettime(id, &ts) != 0)
        return std::nullopt;
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

} // namespace

// CLOCK_BOOTTIME runs on through a suspend, CLOCK_MONOTONIC stops: their difference
// is the time spent asleep. A stopped or starved process moves neither apart.
std::optional<std::chrono::milliseconds> SystemClock::timeSuspended() const
{
    const auto monotonic = read(CLOCK_MONOTONIC);
    const auto boot = read(CLOCK_BOOTTIME);
    if (!monotonic || !boot)
        return std::nullopt;
    return std::chrono::duration_cast<std::chrono::milliseconds>(*boot - *monotonic);
}
