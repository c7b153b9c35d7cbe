#pragma once

#include "engine/EngineEvents.h"
#include "stats/StatsHelperClient.h"
#include "stats/StatsRecorder.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// The program's statistics: the engine's events go into the recorder, and what it
// holds goes to the file through the helper on events and at most every ten minutes
// otherwise, never from the tick alone. Nothing here waits for the helper, except
// the last write at exit.
class StatsRecording : public QObject, public EngineEvents {
    Q_OBJECT
public:
    using Report = std::function<void(const QString &message)>;
    using DaysReady = std::function<void(const QList<DayStats> &days, const QString &error)>;

    StatsRecording(const Clock &clock, QString file, QString helperProgram, Report report,
                   QObject *parent = nullptr);
    ~StatsRecording() override;

    // EngineEvents
    void ticked(bool userActive) override;
    void breakTakenByIdling() override;
    void breakDue() override;
    void alertShown() override;
    void alertClosed(bool putOff) override;
    void paused() override;
    void resumed() override;
    void suspending() override;
    void wokeUp(std::optional<std::chrono::system_clock::time_point> asleepSince) override;

    void postponed() override;
    void breakHeld() override;
    void shortBreakDue() override { m_recorder.shortBreakDue(); }
    void shortBreakTaken() override { m_recorder.shortBreakTaken(); }

    // For the alert window.
    void startWorkingChosen();

    // Writes what is pending, then reads every day; ready runs on this thread with
    // the days, figures not yet written included, unless context has gone by then.
    // When the file cannot be read, ready gets the days at hand.
    void readDays(QObject *context, DaysReady ready);
    // The recent days as last read from the file, with everything not yet written:
    // what the window shows at once, before the whole history has been read.
    QList<DayStats> daysAtHand() const;
    // Reads the recent days if they are not at hand yet (the tray menu is opening:
    // the window may be next), writing what is pending on the way.
    void prefetch();
    // The last write, waiting for the helper a few seconds at most; no helper
    // outlives it.
    void finish();
    // How long a running pause or an open alert goes without a write (tests shorten it).
    void setSpanWriteInterval(std::chrono::milliseconds interval);
    StatsHelperClient &client() { return m_client; }

    QString file() const { return m_file; }
    const StatsRecorder &recorder() const { return m_recorder; }

private:
    struct Reader {
        QPointer<QObject> context;
        DaysReady ready;
    };
    void afterEvent();
    void writeIfDue();
    void runNext();
    void answered(const StatsReply &reply, const QList<Reader> &readers);
    void keepRecent(const QList<DayStats> &days);
    void report(const QString &message);
    void armSpanWrite();
    QString nextBatchId();

    StatsRecorder m_recorder;
    StatsHelperClient m_client;
    QString m_file;
    Report m_report;
    QList<Reader> m_readers;
    // Every write reads the recent days back; a year of them would only cost memory.
    QList<DayStats> m_recent;
    bool m_recentKnown = false;
    StatsBatch m_sending; // taken from the recorder, not yet answered
    // Sent to a helper that ended without answering: they may be in the file or not,
    // so they go again with their ids, which the file takes once.
    QList<StatsBatch> m_unsure;
    // The ticks stop while paused and while the alert is open: this timer writes a
    // running pause and an open alert, and runs only while there is one.
    QTimer m_spanWrite;
    QString m_runId;
    quint64 m_batchNumber = 0;
    bool m_writeWanted = false;
    bool m_refreshWanted = false;
    bool m_failureReported = false;
};
