#include "stats/StatsRecorder.h"

#include "platform/Clock.h"

#include <QDateTime>

#include <algorithm>
#include <utility>

namespace {

// A span longer than this comes from a clock that was set, not from a real sleep or
// pause worth a year of history rows.
constexpr qint64 MaxSpanSeconds = 60LL * 60 * 24 * 62;

} // namespace

StatsRecorder::StatsRecorder(const Clock &clock, QTimeZone zone) : m_clock(clock), m_zone(std::move(zone))
{
    m_lastWriteAt = nowSecs();
}

qint64 StatsRecorder::nowSecs() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(m_clock.now().time_since_epoch()).count();
}

QDate StatsRecorder::dayOf(qint64 secs) const
{
    return QDateTime::fromSecsSinceEpoch(secs, m_zone).date();
}

QDate StatsRecorder::today() const
{
    return dayOf(nowSecs());
}

// The reference holds only until another day is inserted into the batch.
DayStats &StatsRecorder::dayEntry(qint64 secs)
{
    return m_pending.dayEntry(dayOf(secs));
}

void StatsRecorder::addSpan(StatsBatch &batch, qint64 from, qint64 to, qint64 DayStats::*field) const
{
    if (to <= from || to - from > MaxSpanSeconds)
        return;
    qint64 start = from;
    while (start < to) {
        const QDate day = dayOf(start);
        const qint64 midnight = QDateTime(day.addDays(1), QTime(0, 0), m_zone).toSecsSinceEpoch();
        // A zone rule that puts the next midnight at or before start ends the split.
        const qint64 end = midnight > start ? std::min(to, midnight) : to;
        qint64 &figure = batch.dayEntry(day).*field;
        figure = addCounts(figure, end - start);
        start = end;
    }
}

void StatsRecorder::ticked(bool userActive)
{
    const qint64 now = nowSecs();
    m_stretchAtClose.reset();
    ++m_stretchTicks;
    if (std::exchange(m_justWoke, false) || !userActive)
        return;
    DayStats &day = dayEntry(now);
    const qint64 minute = now / 60;
    if (minute != m_lastActiveMinute) {
        m_lastActiveMinute = minute;
        ++day.activeMinutes;
    }
    m_stretchWork = m_stretchTicks;
    day.longestStretchSeconds = std::max(day.longestStretchSeconds, m_stretchWork);
}

void StatsRecorder::endStretch()
{
    m_stretchAtClose.reset();
    m_stretchTicks = 0;
    m_stretchWork = 0;
}

void StatsRecorder::breakTakenByIdling()
{
    ++dayEntry(nowSecs()).breaksTaken;
    m_dueOpen = false;
    endStretch();
    m_eventPending = true;
}

void StatsRecorder::breakDue()
{
    ++dayEntry(nowSecs()).breaksDue;
    m_dueOpen = true;
    m_eventPending = true;
}

void StatsRecorder::alertShown()
{
    const qint64 now = nowSecs();
    ++dayEntry(now).alertsShown;
    m_alertShownAt = now;
    m_alertSettledUntil = now;
    m_alertStartWorking = false;
    m_eventPending = true;
}

void StatsRecorder::startWorkingChosen()
{
    // Takes effect only between alertShown() and alertClosed().
    m_alertStartWorking = m_alertShownAt.has_value();
}

void StatsRecorder::settleAlert(qint64 until)
{
    if (!m_alertShownAt)
        return;
    // The alert belongs to the day it was shown on, however late it is closed; its
    // time reaches the file as it goes, so that a kill loses little of it.
    const qint64 open = std::clamp<qint64>(until - *m_alertShownAt, 0, MaxSpanSeconds);
    const qint64 settled = std::clamp<qint64>(m_alertSettledUntil - *m_alertShownAt, 0, MaxSpanSeconds);
    if (open > settled) {
        DayStats &day = m_pending.dayEntry(dayOf(*m_alertShownAt));
        day.alertOpenSeconds = addCounts(day.alertOpenSeconds, open - settled);
        m_alertSettledUntil = *m_alertShownAt + open;
    }
}

void StatsRecorder::alertClosed(bool putOff)
{
    if (!m_alertShownAt)
        return;
    const qint64 now = nowSecs();
    if (!putOff && std::exchange(m_dueOpen, false))
        ++dayEntry(now).breaksSkipped;
    settleAlert(now);
    AlertRecord alert;
    alert.shownAt = *m_alertShownAt;
    alert.day = dayOf(alert.shownAt);
    alert.openSeconds = std::clamp<qint64>(now - alert.shownAt, 0, MaxSpanSeconds);
    alert.startWorking = m_alertStartWorking;
    if (alert.startWorking)
        ++m_pending.dayEntry(alert.day).alertsStartWorking;
    m_pending.alerts.append(alert);
    m_alertShownAt.reset();
    m_alertStartWorking = false;
    const std::pair<qint64, qint64> stretch{m_stretchTicks, m_stretchWork};
    endStretch();
    m_stretchAtClose = stretch;
    m_eventPending = true;
}

void StatsRecorder::settlePause(qint64 until)
{
    if (!m_pausedSince)
        return;
    addSpan(m_pending, *m_pausedSince, until, &DayStats::pausedSeconds);
    // The start moves up to what has been counted: a pause from 1000, taken at 1600 and resumed at
    // 1900, adds 600 and then 300. Moving it back would count time twice.
    m_pausedSince = std::max(*m_pausedSince, until);
}

void StatsRecorder::paused()
{
    // A second notice during a pause keeps the first start.
    if (!m_pausedSince)
        m_pausedSince = nowSecs();
    m_eventPending = true;
}

void StatsRecorder::resumed()
{
    if (!m_pausedSince)
        return;
    settlePause(nowSecs());
    m_pausedSince.reset();
    m_eventPending = true;
}

void StatsRecorder::suspending()
{
    m_suspendingAt = nowSecs();
    m_eventPending = true;
}

void StatsRecorder::wokeUp(std::optional<TimePoint> asleepSince)
{
    const qint64 now = nowSecs();
    std::optional<qint64> from = m_suspendingAt;
    if (asleepSince)
        from = std::chrono::duration_cast<std::chrono::seconds>(asleepSince->time_since_epoch()).count();
    m_suspendingAt.reset();
    m_justWoke = true;
    if (from) {
        addSpan(m_pending, *from, now, &DayStats::sleepSeconds);
        if (m_pausedSince) {
            // Asleep is not paused: the pause counts up to the sleep and again after it.
            settlePause(*from);
            m_pausedSince = now;
        }
    }
    endStretch();
    m_eventPending = true;
}

void StatsRecorder::postponed()
{
    // Put off is no break: the stretch the alert's close ended goes on.
    if (const auto stretch = std::exchange(m_stretchAtClose, std::nullopt)) {
        m_stretchTicks = stretch->first;
        m_stretchWork = stretch->second;
    }
    ++dayEntry(nowSecs()).postpones;
    m_eventPending = true;
}

void StatsRecorder::breakHeld()
{
    ++dayEntry(nowSecs()).heldBreaks;
    m_eventPending = true;
}

void StatsRecorder::shortBreakDue()
{
    ++dayEntry(nowSecs()).shortBreaksDue;
}

void StatsRecorder::shortBreakTaken()
{
    ++dayEntry(nowSecs()).shortBreaksTaken;
}

bool StatsRecorder::intervalWriteDue() const
{
    if (m_pending.isEmpty() && !spanRunning())
        return false;
    const qint64 since = nowSecs() - m_lastWriteAt;
    // A clock set back would otherwise hold the next write off for as long.
    return since < 0 || since >= std::chrono::duration_cast<std::chrono::seconds>(WriteInterval).count();
}

StatsBatch StatsRecorder::take()
{
    const qint64 now = nowSecs();
    settlePause(now);
    settleAlert(now);
    StatsBatch batch = std::move(m_pending);
    m_pending = {};
    // Days that only got an entry, without figures, need no write.
    batch.days.removeIf([](const DayStats &d) { return d.isEmpty(); });
    m_eventPending = false;
    m_lastWriteAt = now;
    return batch;
}

void StatsRecorder::restore(const StatsBatch &batch)
{
    StatsBatch later = std::move(m_pending);
    m_pending = batch;
    m_pending.id.clear(); // goes again as part of a new batch
    m_pending.merge(later);
}

StatsBatch StatsRecorder::pending() const
{
    StatsBatch copy = m_pending;
    if (m_pausedSince)
        addSpan(copy, *m_pausedSince, nowSecs(), &DayStats::pausedSeconds);
    copy.id.clear();
    copy.days.removeIf([](const DayStats &d) { return d.isEmpty(); });
    return copy;
}
