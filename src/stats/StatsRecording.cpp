/*
 * Feeds engine events to the recorder and sends its figures to the file through the helper client,
 * one request at a time. Due writes, readers and prefetch only leave a flag or an entry in a list;
 * runNext gathers them into one request once the client is free. The reply reaches answered, which
 * settles the sent batch, serves the readers and queues runNext if more came in. Until then
 * m_sending holds the batch, so daysAtHand still counts it.
 */
#include "stats/StatsRecording.h"

#include "stats/StatsTable.h"

#include <QDeadlineTimer>
#include <QUuid>

namespace {

constexpr std::chrono::seconds ExitWriteLimit{3};
// The days kept at hand: the window's chart.
constexpr int RecentDays = StatsTable::ChartDays;

// Figures read from the file with the unsaved ones added, oldest first.
QList<DayStats> withUnsaved(const QList<DayStats> &saved, const StatsBatch &unsaved)
{
    StatsBatch all;
    all.days = saved;
    all.merge(unsaved);
    return all.days;
}

} // namespace

StatsRecording::StatsRecording(const Clock &clock, QString file, QString helperProgram, Report report,
                               QObject *parent)
    : QObject(parent),
      m_recorder(clock),
      m_client(std::move(helperProgram)),
      m_file(std::move(file)),
      m_report(std::move(report)),
      m_runId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_spanWrite.setSingleShot(true);
    m_spanWrite.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(StatsRecorder::WriteInterval));
    connect(&m_spanWrite, &QTimer::timeout, this, &StatsRecording::writeIfDue);
}

void StatsRecording::setSpanWriteInterval(std::chrono::milliseconds interval)
{
    m_spanWrite.setInterval(interval);
    armSpanWrite();
}

// Starts the timer only when it is idle, so events during a running pause or open alert cannot
// push its write back.
void StatsRecording::armSpanWrite()
{
    if (!m_recorder.spanRunning())
        m_spanWrite.stop();
    else if (!m_spanWrite.isActive())
        m_spanWrite.start();
}

// The run's UUID keeps the ids of different runs apart, the number those within one run: the first
// ends in -1, the next in -2.
QString StatsRecording::nextBatchId()
{
    return m_runId + u'-' + QString::number(++m_batchNumber);
}

StatsRecording::~StatsRecording() = default;

void StatsRecording::ticked(bool userActive)
{
    m_recorder.ticked(userActive);
    if (m_recorder.intervalWriteDue())
        writeIfDue();
}

void StatsRecording::breakTakenByIdling()
{
    m_recorder.breakTakenByIdling();
    afterEvent();
}

void StatsRecording::alertShown()
{
    m_recorder.alertShown();
    afterEvent();
}

void StatsRecording::breakDue()
{
    m_recorder.breakDue();
    afterEvent();
}

void StatsRecording::alertClosed(bool putOff)
{
    m_recorder.alertClosed(putOff);
    afterEvent();
}

void StatsRecording::paused()
{
    m_recorder.paused();
    afterEvent();
}

void StatsRecording::resumed()
{
    m_recorder.resumed();
    afterEvent();
}

void StatsRecording::suspending()
{
    m_recorder.suspending();
    afterEvent();
}

void StatsRecording::wokeUp(std::optional<std::chrono::system_clock::time_point> asleepSince)
{
    m_recorder.wokeUp(asleepSince);
    afterEvent();
}

void StatsRecording::startWorkingChosen()
{
    m_recorder.startWorkingChosen();
}

void StatsRecording::postponed()
{
    m_recorder.postponed();
    afterEvent();
}

void StatsRecording::breakHeld()
{
    m_recorder.breakHeld();
    afterEvent();
}

void StatsRecording::afterEvent()
{
    // Done whether or not a write follows, since an event may start or end a span.
    armSpanWrite();
    if (m_recorder.eventPending())
        writeIfDue();
}

void StatsRecording::writeIfDue()
{
    // The flag outlasts a busy client: answered finds it and runs again, so ten calls during one
    // request lead to a single further write.
    m_writeWanted = true;
    runNext();
}

void StatsRecording::readDays(QObject *context, DaysReady ready)
{
    m_readers.append({context, std::move(ready)});
    runNext();
}

void StatsRecording::prefetch()
{
    // Set only by a saved reply, so after a failure the next call tries again.
    if (m_recentKnown)
        return;
    m_refreshWanted = true;
    runNext();
}

// Unsaved figures sit in three places: sent with an unknown result, on their way, or still in the
// recorder. A batch moves from one to another and is never in two, so nothing is counted twice.
QList<DayStats> StatsRecording::daysAtHand() const
{
    StatsBatch unsaved;
    for (const StatsBatch &b : m_unsure)
        unsaved.merge(b);
    unsaved.merge(m_sending);
    unsaved.merge(m_recorder.pending());
    return withUnsaved(m_recent, unsaved);
}

void StatsRecording::runNext()
{
    if (m_client.busy())
        return; // the running request's answer starts the next one
    if (!m_writeWanted && !m_refreshWanted && m_readers.isEmpty())
        return;
    StatsRequest request;
    request.file = m_file;
    request.add = m_recorder.take();
    // The span timer counts from this write.
    m_spanWrite.stop();
    armSpanWrite();
    const QList<Reader> readers = std::exchange(m_readers, {});
    const bool refresh = std::exchange(m_refreshWanted, false);
    m_writeWanted = false;
    if (request.add.isEmpty() && m_unsure.isEmpty() && readers.isEmpty() && !refresh)
        return;
    if (!request.add.isEmpty())
        request.add.id = nextBatchId();
    request.earlier = m_unsure;
    // Readers want every day; a write brings the recent ones back for the window.
    request.read = true;
    // Without readers the chart's 14 days are enough: on 15 December the read starts at 2
    // December. With readers readFrom stays invalid, which the store takes as no lower limit.
    if (readers.isEmpty())
        request.readFrom = m_recorder.today().addDays(1 - RecentDays);
    m_sending = request.add;
    m_client.start(request, [this, readers](const StatsReply &reply) { answered(reply, readers); });
}

void StatsRecording::keepRecent(const QList<DayStats> &days)
{
    const QDate first = m_recorder.today().addDays(1 - RecentDays);
    m_recent.clear();
    for (const DayStats &d : days) {
        if (d.day >= first)
            m_recent.append(d);
    }
    m_recentKnown = true;
}

void StatsRecording::answered(const StatsReply &reply, const QList<Reader> &readers)
{
    // Emptied first: the batch is now in the file, in m_unsure or back in the recorder, and
    // daysAtHand below must not find it here as well.
    const StatsBatch sent = std::exchange(m_sending, {});
    if (!reply.notice.isEmpty())
        report(reply.notice);
    if (reply.saved) {
        m_failureReported = false;
        m_unsure.clear();
        keepRecent(reply.days);
    } else {
        // Kept for the next write; said once, in the log too, until a write works again.
        if (reply.maybeSaved && !sent.isEmpty())
            m_unsure.append(sent); // perhaps in the file: goes again as it is, with its id
        else
            m_recorder.restore(sent);
        if (!m_failureReported)
            report(reply.error);
        m_failureReported = true;
    }
    // A saved reply already includes the sent batch, so only figures recorded since are added to
    // it.
    const QList<DayStats> days = reply.saved ? withUnsaved(reply.days, m_recorder.pending()) : daysAtHand();
    const QString error = reply.saved ? QString() : reply.error;
    for (const Reader &r : readers) {
        if (r.context && r.ready)
            r.ready(days, error);
    }
    // Whatever came in meanwhile goes out now (a reader waits for it).
    if (!m_readers.isEmpty() || m_writeWanted || m_refreshWanted)
        QMetaObject::invokeMethod(this, &StatsRecording::runNext, Qt::QueuedConnection);
}

void StatsRecording::finish()
{
    // One limit for the write under way and the last one together.
    const QDeadlineTimer deadline(ExitWriteLimit);
    m_spanWrite.stop();
    // The running request has to end first, as runNext does nothing while the client is busy.
    m_client.finish(std::chrono::milliseconds(deadline.remainingTime()));
    m_readers.clear();
    m_refreshWanted = false;
    m_writeWanted = true;
    runNext();
    // The last write gets at least half a second: if the first wait used 2.9 of the 3 seconds, it
    // has 500 ms, not 100.
    m_client.finish(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 500)));
}

void StatsRecording::report(const QString &message)
{
    if (m_report && !message.isEmpty())
        m_report(message);
}
