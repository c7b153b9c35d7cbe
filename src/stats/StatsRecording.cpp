/*
 * Passes events to the recorder and moves its figures to the file through the helper, one request
 * at a time. Writes, reads and refreshes each note a wish and call runNext(), which folds the
 * waiting wishes into one request; while the helper is busy they wait until answered() has run.
 * Figures under way sit in m_sending: a saved reply brings them back within its days, a failed one
 * returns them to the recorder. m_sending is emptied either way, so daysAtHand() can add it to
 * m_recent and the recorder's pending figures.
 */
#include "stats/StatsRecording.h"

#include "stats/StatsTable.h"

namespace {

// Applies to each of the two waits in finish(); killing a helper at the limit can add up to a
// second to each.
constexpr std::chrono::seconds ExitWriteLimit{3};
// The days kept at hand: the window's chart.
constexpr int RecentDays = StatsTable::ChartDays;

// Figures read from the file with the unsaved ones added, oldest first.
QList<DayStats> withUnsaved(const QList<DayStats> &saved, const StatsBatch &unsaved)
{
    // merge() searches by date, so saved must already be oldest first with one entry per day.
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
      m_report(std::move(report))
{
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

void StatsRecording::alertClosed()
{
    m_recorder.alertClosed();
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
    // An event that changed nothing, such as a close without an open alert, does not ask for a
    // write by itself.
    if (m_recorder.eventPending())
        writeIfDue();
}

void StatsRecording::writeIfDue()
{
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
    // Set only by a saved reply, so after a failure a later call tries again.
    if (m_recentKnown)
        return;
    m_refreshWanted = true;
    runNext();
}

QList<DayStats> StatsRecording::daysAtHand() const
{
    StatsBatch unsaved = m_sending;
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
    // Unsaved figures go along with every request, even one made only for reading.
    request.add = m_recorder.take();
    const QList<Reader> readers = std::exchange(m_readers, {});
    const bool refresh = std::exchange(m_refreshWanted, false);
    m_writeWanted = false;
    // take() dropped only entries without figures, so nothing is lost by leaving here.
    if (request.add.isEmpty() && readers.isEmpty() && !refresh)
        return;
    // Readers want every day; a write brings the recent ones back for the window.
    request.read = true;
    // Today is one of the days, hence the 1: a window of 7 days ending on the 10th would start on
    // the 4th.
    if (readers.isEmpty())
        request.readFrom = m_recorder.today().addDays(1 - RecentDays);
    // Set before start(), which can fail at once and call answered() before it returns; set
    // afterwards, it would keep figures that are already back in the recorder.
    m_sending = request.add;
    m_client.start(request, [this, readers](const StatsReply &reply) { answered(reply, readers); });
}

void StatsRecording::keepRecent(const QList<DayStats> &days)
{
    const QDate first = m_recorder.today().addDays(1 - RecentDays);
    m_recent.clear();
    // An answer for readers covers every day, so the older ones are left out here.
    for (const DayStats &d : days) {
        if (d.day >= first)
            m_recent.append(d);
    }
    m_recentKnown = true;
}

void StatsRecording::answered(const StatsReply &reply, const QList<Reader> &readers)
{
    // Emptied first, because after a failure the recorder gets these figures back and daysAtHand()
    // below would count them twice.
    const StatsBatch sent = std::exchange(m_sending, {});
    if (!reply.notice.isEmpty())
        report(reply.notice);
    if (reply.saved) {
        m_failureReported = false;
        keepRecent(reply.days);
    } else {
        // Kept for the next write; said once until a write works again.
        m_recorder.restore(sent);
        // A helper that is missing or broken is the installation's fault, not the
        // file's: stderr only, so the user's log is not filled with it.
        if (!m_failureReported && reply.helperFailed)
            qWarning("Tolvane: %s", qPrintable(reply.error));
        else if (!m_failureReported)
            report(reply.error);
        m_failureReported = true;
    }
    // A saved reply already includes what was sent, so only later figures are added. After a
    // failure the readers get just the recent days, along with the error.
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
    // The running request is settled first: if it fails, its figures return to the recorder and
    // the write below takes them along. Readers still queued after that are dropped without a
    // call.
    m_client.finish(ExitWriteLimit);
    m_readers.clear();
    m_refreshWanted = false;
    m_writeWanted = true;
    runNext();
    m_client.finish(ExitWriteLimit);
}

void StatsRecording::report(const QString &message)
{
    if (m_report && !message.isEmpty())
        m_report(message);
}
