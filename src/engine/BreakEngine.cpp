/*
 * Counts work time down and idle time up, one second per call, on a single set of counters. Each
 * tick settles the idle count first, since that decides whether the period starts anew before the
 * countdown loses its second. Cursor ticks are reduced to "moved or not" and then follow the same
 * path as ticks from an activity source.
 */
#include "engine/BreakEngine.h"

#include <QtNumeric>

#include <limits>

namespace {

// Durations come from a hand-editable file; huge values must not overflow into
// nonsense (or undefined behaviour), so the arithmetic clamps at the int64 range.
qint64 saturatingMul(qint64 a, qint64 b)
{
    // The product's sign picks the limit: operands of different signs clamp to the minimum, others
    // to the maximum.
    qint64 r = 0;
    if (qMulOverflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return r;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    // A sum overflows only when both operands have the same sign, so b's sign alone tells which
    // end was passed.
    qint64 r = 0;
    if (qAddOverflow(a, b, &r))
        return b < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return r;
}

QPoint orOrigin(std::optional<QPoint> cursor)
{
    return cursor.value_or(QPoint(0, 0));
}

} // namespace

void BreakEngine::startFullPeriod()
{
    m_counters.WorkCountdown = saturatingMul(m_counters.WorkPeriodMinutes, 60);
}

void BreakEngine::storeCursor(std::optional<QPoint> cursor)
{
    const QPoint p = orOrigin(cursor);
    m_counters.LastCursorX = p.x();
    m_counters.LastCursorY = p.y();
}

void BreakEngine::ResetWorkPeriod()
{
    // With a 25 minute period this gives 1501, and the next tick's decrement shows 1500.
    m_counters.WorkCountdown = saturatingAdd(saturatingMul(m_counters.WorkPeriodMinutes, 60), 1);
    m_counters.Held = false;
}

bool BreakEngine::idleLimitReached() const
{
    return m_counters.IdleSeconds >= saturatingMul(m_counters.IdleLimitMinutes, 60);
}

void BreakEngine::setDurations(qint64 workMinutes, qint64 idleMinutes)
{
    m_counters.WorkPeriodMinutes = workMinutes;
    // Needs the new work period already stored; the idle limit plays no part in the reset.
    ResetWorkPeriod();
    m_counters.IdleLimitMinutes = idleMinutes;
}

void BreakEngine::keyActivity()
{
    m_counters.IdleSeconds = 0;
    m_counters.AwaitingFirstActivity = false;
}

bool BreakEngine::tick(std::optional<QPoint> cursor)
{
    EngineCounters &c = m_counters;
    // A cursor that stays unreadable maps to the same point each time and so counts as idle.
    const QPoint p = orOrigin(cursor);
    const bool moved = p.x() != c.LastCursorX || p.y() != c.LastCursorY;
    // The idle rule does not look at the stored cursor, so storing it first changes nothing.
    c.LastCursorX = p.x();
    c.LastCursorY = p.y();
    return tickActivity(moved);
}

void BreakEngine::countIdle(std::optional<QPoint> cursor)
{
    EngineCounters &c = m_counters;
    const QPoint p = orOrigin(cursor);
    const bool moved = p.x() != c.LastCursorX || p.y() != c.LastCursorY;
    c.LastCursorX = p.x();
    c.LastCursorY = p.y();
    countIdleActivity(moved);
}

void BreakEngine::countIdleActivity(bool userActive)
{
    EngineCounters &c = m_counters;
    if (userActive) {
        c.IdleSeconds = 0;
        c.AwaitingFirstActivity = false;
    } else {
        c.IdleSeconds = saturatingAdd(c.IdleSeconds, 1);
    }
}

bool BreakEngine::tickActivity(bool userActive)
{
    EngineCounters &c = m_counters;
    countIdleActivity(userActive);
    // Reset comes before the Held check because it clears Held: a held break idled away goes from
    // 0 to full plus one and loses its second in this same tick.
    if (c.AwaitingFirstActivity || idleLimitReached())
        ResetWorkPeriod();
    if (c.Held)
        return false;
    c.WorkCountdown = saturatingAdd(c.WorkCountdown, -1);
    // Equality, not "zero or less", makes a break fall due once; a countdown already below zero
    // does not report it again.
    return c.WorkCountdown == 0;
}
