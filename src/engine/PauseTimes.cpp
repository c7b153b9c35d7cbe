#include "engine/PauseTimes.h"

namespace PauseTimes {

namespace {

// "Until tomorrow" may reach a little past a day where the clocks go back an hour.
constexpr qint64 LongestReachSeconds = qint64(MaxMinutes) * 60 + 3600;

} // namespace

QDateTime end(const QDateTime &now, int minutes)
{
    if (minutes == 0)
        return now.toLocalTime().date().addDays(1).startOfDay();
    return now.addSecs(qint64(minutes) * 60);
}

std::optional<QDateTime> restorable(const std::optional<QDateTime> &stored, const QDateTime &now)
{
    if (!stored || !stored->isValid() || *stored <= now || now.secsTo(*stored) > LongestReachSeconds)
        return std::nullopt;
    return stored;
}

QString timeText(const QDateTime &until)
{
    return until.toLocalTime().toString(QStringLiteral("HH:mm"));
}

std::chrono::system_clock::time_point toTimePoint(const QDateTime &at)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(at.toMSecsSinceEpoch()));
}

QDateTime fromTimePoint(std::chrono::system_clock::time_point at)
{
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count());
}

} // namespace PauseTimes
