#include "stats/StatsRecorder.h"

#include "support/FakeClock.h"

#include <QTest>

// The recording rules, driven by ticks on a clock the test moves. Days are those of
// a zone one hour east of UTC, so a rule that used UTC days would put things on the
// wrong side of midnight.
namespace {

// A fixed offset has no daylight saving, so spans across midnight can be worked out by plain
// subtraction.
const QTimeZone Zone(3600);
const QDate Day1(2026, 3, 9);
// Must stay the day after Day1, since the tests run over a single midnight.
const QDate Day2(2026, 3, 10);

struct Rig {
    // Starts at hh:mm:ss local time on Day1.
    explicit Rig(int hh, int mm, int ss = 0)
    {
        // The fake clock starts at a time of its own, so it is moved by the difference between
        // that time and the wanted one.
        const qint64 target = QDateTime(Day1, QTime(hh, mm, ss), Zone).toSecsSinceEpoch();
        const qint64 now = std::chrono::duration_cast<std::chrono::seconds>(clock.now().time_since_epoch()).count();
        clock.advance(std::chrono::seconds(target - now));
        // Built only after the jump, so that the recorder starts at the wanted time and cannot
        // count the jump as elapsed time.
        recorder.emplace(clock, Zone);
    }
    // The clock moves before each tick, so from 10:00:30 the first tick falls on 10:00:31 and n
    // ticks end n seconds after the start.
    void ticks(int n, bool active)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(std::chrono::seconds(1));
            recorder->ticked(active);
        }
    }
    void wait(qint64 seconds) { clock.advance(std::chrono::seconds(seconds)); }
    // A day the batch lacks comes back as a default entry with its date set, so the comparisons
    // need no null check.
    DayStats day(const StatsBatch &batch, const QDate &d) const
    {
        const DayStats *found = batch.find(d);
        DayStats none;
        none.day = d;
        return found ? *found : none;
    }

    // Declared before the recorder that works on it, so it is destroyed after it.
    FakeClock clock;
    std::optional<StatsRecorder> recorder;
};

} // namespace

class TestStatsRecorder : public QObject {
    Q_OBJECT
private slots:
    void workAcrossMidnight()
    {
        Rig rig(23, 58, 0);
        rig.ticks(240, true); // 23:58:01 .. 00:02:00
        const StatsBatch b = rig.recorder->take();
        // Clock minutes with activity: 23:58, 23:59 | 00:00, 00:01, 00:02.
        QCOMPARE(rig.day(b, Day1).activeMinutes, 2);
        QCOMPARE(rig.day(b, Day2).activeMinutes, 3);
        // The stretch that crossed midnight counts whole on the day it went on into.
        QCOMPARE(rig.day(b, Day1).longestStretchSeconds, 119);
        // 119 ticks fall before midnight (23:58:01 to 23:59:59) and 121 from 00:00:00 on. Day1
        // keeps the 119 reached by then, and Day2 gets 119 + 121 = 240.
        QCOMPARE(rig.day(b, Day2).longestStretchSeconds, 240);
    }

    void idleTicksAndBreaksShapeTheStretch()
    {
        Rig rig(10, 0, 30);
        rig.ticks(100, true);
        rig.ticks(180, false); // the idle time that became a break is not work
        rig.recorder->breakTakenByIdling();
        rig.ticks(50, true);
        rig.ticks(5, false);
        const StatsBatch b = rig.recorder->take();
        const DayStats d = rig.day(b, Day1);
        QCOMPARE(d.longestStretchSeconds, 100);
        QCOMPARE(d.breaksTaken, 1);
        // 10:00 (30 s), 10:01 (60 s), 10:02 (10 s) | 10:05 (20 s), 10:06 (30 s).
        QCOMPARE(d.activeMinutes, 5);
    }

    void spansSplitAtMidnight_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sleep by notice") << "notice";
        QTest::newRow("sleep seen by the clock") << "clock";
        QTest::newRow("pause") << "pause";
    }

    // The same 150 minutes are reported in three ways: suspending() before and wokeUp() after,
    // wokeUp() alone with the start handed over, or paused() and resumed(). From 23:00 to 01:30,
    // each must give 3600 seconds to Day1 and 5400 to Day2.
    void spansSplitAtMidnight()
    {
        QFETCH(QString, kind);
        Rig rig(23, 0, 0);
        const auto start = rig.clock.now();
        if (kind == QStringLiteral("notice"))
            rig.recorder->suspending();
        if (kind == QStringLiteral("pause"))
            rig.recorder->paused();
        rig.wait(150 * 60); // until 01:30
        if (kind == QStringLiteral("notice"))
            rig.recorder->wokeUp(std::nullopt);
        if (kind == QStringLiteral("clock"))
            rig.recorder->wokeUp(start);
        if (kind == QStringLiteral("pause"))
            rig.recorder->resumed();
        const StatsBatch b = rig.recorder->take();
        // A pointer to member lets the same two comparisons serve both pause and sleep.
        const auto field = kind == QStringLiteral("pause") ? &DayStats::pausedSeconds : &DayStats::sleepSeconds;
        QCOMPARE(rig.day(b, Day1).*field, 3600);
        QCOMPARE(rig.day(b, Day2).*field, 5400);
    }

    void pauseWrittenWhileItLasts()
    {
        Rig rig(23, 50, 0);
        rig.recorder->paused();
        rig.wait(300);
        QCOMPARE(rig.day(rig.recorder->pending(), Day1).pausedSeconds, 300); // shown, not taken
        // Taking in mid-pause hands over the part up to 23:55 and leaves the pause running. The
        // next batch therefore has 300 seconds up to midnight and 900 after it, with nothing
        // counted twice.
        StatsBatch first = rig.recorder->take();
        QCOMPARE(rig.day(first, Day1).pausedSeconds, 300);
        rig.wait(1200); // until 00:15
        rig.recorder->resumed();
        const StatsBatch second = rig.recorder->take();
        QCOMPARE(rig.day(second, Day1).pausedSeconds, 300);
        QCOMPARE(rig.day(second, Day2).pausedSeconds, 900);
        // Asleep while paused is sleep, not pause.
        rig.recorder->paused();
        rig.wait(60);
        rig.recorder->suspending();
        rig.wait(3600);
        rig.recorder->wokeUp(std::nullopt);
        rig.wait(120);
        // The pause goes on after waking: 60 seconds before the sleep and 120 after it make 180,
        // and the 3600 between them count as sleep alone.
        rig.recorder->resumed();
        const DayStats third = rig.day(rig.recorder->take(), Day2);
        QCOMPARE(third.pausedSeconds, 180);
        QCOMPARE(third.sleepSeconds, 3600);
    }

    // Unlike a pause, an alert's open time is not split at midnight: all 300 seconds from 23:59 to
    // 00:04 go to the day it was shown.
    void alertOpenAcrossMidnight()
    {
        Rig rig(23, 59, 0);
        rig.recorder->alertShown();
        rig.wait(300);
        rig.recorder->startWorkingChosen();
        rig.recorder->alertClosed();
        rig.recorder->alertShown(); // 00:04, left by the program's exit
        rig.wait(10);
        rig.recorder->alertClosed();
        const StatsBatch b = rig.recorder->take();
        const DayStats d1 = rig.day(b, Day1), d2 = rig.day(b, Day2);
        QCOMPARE(d1.alertsShown, 1);
        QCOMPARE(d1.alertsStartWorking, 1);
        QCOMPARE(d1.alertOpenSeconds, 300);
        QCOMPARE(d2.alertsShown, 1);
        QCOMPARE(d2.alertsStartWorking, 0);
        QCOMPARE(d2.alertOpenSeconds, 10);
        QCOMPARE(b.alerts.size(), 2);
        QCOMPARE(b.alerts[0].day, Day1);
        QCOMPARE(b.alerts[0].openSeconds, 300);
        QVERIFY(b.alerts[0].startWorking);
        QVERIFY(!b.alerts[1].startWorking);
    }

    void writesComeOnEventsAndEveryTenMinutes()
    {
        Rig rig(9, 0, 0);
        // One tick short of the 600 seconds after which an interval write is due.
        rig.ticks(599, true);
        QVERIFY(!rig.recorder->eventPending());
        QVERIFY(!rig.recorder->intervalWriteDue());
        rig.ticks(1, true);
        QVERIFY(rig.recorder->intervalWriteDue());
        const StatsBatch sent = rig.recorder->take();
        QVERIFY(!rig.recorder->intervalWriteDue());
        // Nothing recorded: no write, however long.
        Rig quiet(9, 0, 0);
        quiet.ticks(1200, false);
        QVERIFY(!quiet.recorder->intervalWriteDue());

        rig.recorder->alertShown();
        QVERIFY(rig.recorder->eventPending());
        // A failed write gives its figures back, added to what came since.
        rig.ticks(30, true);
        // The 600 ticks up to 09:10:00 touched 11 clock minutes, and the 30 since fall in 09:10
        // again, so the total stays 11. The stretch ran on through take(), giving 600 + 30 = 630.
        rig.recorder->restore(sent);
        const StatsBatch all = rig.recorder->take();
        QCOMPARE(rig.day(all, Day1).activeMinutes, 11);
        QCOMPARE(rig.day(all, Day1).alertsShown, 1);
        QCOMPARE(rig.day(all, Day1).longestStretchSeconds, 630);
        QVERIFY(!rig.recorder->eventPending());
    }

    void putOffAndWakingAreNoWorkFigures()
    {
        // "5 more minutes" closes the alert but is no break: the stretch goes on.
        Rig rig(10, 0, 30);
        rig.ticks(60, true);
        rig.recorder->alertShown();
        rig.wait(5);
        rig.recorder->alertClosed(true);
        rig.recorder->postponed();
        rig.ticks(43, true);
        QCOMPARE(rig.day(rig.recorder->pending(), Day1).longestStretchSeconds, 103);
        // "Start Working" is one.
        rig.recorder->alertShown();
        rig.recorder->alertClosed();
        rig.ticks(10, true);
        QCOMPARE(rig.day(rig.recorder->take(), Day1).longestStretchSeconds, 103);

        // The activity sources take the wake itself for input: its tick is no active
        // minute; the next one with input is.
        Rig sleeper(10, 0, 30);
        sleeper.recorder->suspending();
        sleeper.wait(3600);
        sleeper.recorder->wokeUp(std::nullopt);
        sleeper.ticks(1, true);
        QCOMPARE(sleeper.day(sleeper.recorder->pending(), Day1).activeMinutes, 0);
        sleeper.ticks(1, true);
        QCOMPARE(sleeper.day(sleeper.recorder->pending(), Day1).activeMinutes, 1);
    }

    void openAlertWrittenWhileItLasts()
    {
        // The ticks stop while the alert is open; its time reaches the writes as it
        // goes, so that a kill loses at most the last ten minutes of it.
        Rig rig(9, 0, 0);
        rig.recorder->alertShown();
        QCOMPARE(rig.day(rig.recorder->take(), Day1).alertsShown, 1);
        rig.wait(599);
        QVERIFY(rig.recorder->spanRunning());
        QVERIFY(!rig.recorder->intervalWriteDue());
        rig.wait(101);
        QVERIFY(rig.recorder->intervalWriteDue());
        StatsBatch b = rig.recorder->take();
        QCOMPARE(rig.day(b, Day1).alertOpenSeconds, 700);
        QVERIFY(b.alerts.isEmpty());
        rig.wait(20);
        rig.recorder->alertClosed();
        QVERIFY(!rig.recorder->spanRunning());
        b = rig.recorder->take();
        QCOMPARE(rig.day(b, Day1).alertOpenSeconds, 20);
        QCOMPARE(b.alerts.size(), 1);
        QCOMPARE(b.alerts[0].openSeconds, 720);
    }

    // A day's breaks as the engine tells them, one letter an event:
    //   D break due   S alert shown   c alert closed   z "5 more minutes"
    //   B away for the idle time      h held           T a tick of work
    void breaksOfADay_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<qint64>>("figures"); // due, taken, skipped, postponed, held, alerts
        using L = QList<qint64>;
        QTest::newRow("an idle pause with nothing due") << "TB" << L{0, 1, 0, 0, 0, 0};
        QTest::newRow("closed at once: skipped") << "DSc" << L{1, 0, 1, 0, 0, 1};
        QTest::newRow("away with the alert open: taken") << "DSBc" << L{1, 1, 0, 0, 0, 1};
        QTest::newRow("put off, then taken") << "DSzTSBc" << L{1, 1, 0, 1, 0, 2};
        QTest::newRow("put off, then skipped") << "DSzTSc" << L{1, 0, 1, 1, 0, 2};
        QTest::newRow("put off, away before it is back") << "DSzTBT" << L{1, 1, 0, 1, 0, 1};
        QTest::newRow("held, away: taken without an alert") << "DhTB" << L{1, 1, 0, 0, 1, 0};
        QTest::newRow("held, then shown and skipped") << "DhTSc" << L{1, 0, 1, 0, 1, 1};
        QTest::newRow("an idle pause after a skip") << "DScTB" << L{1, 1, 1, 0, 0, 1};
        QTest::newRow("a whole day") << "TB DSc DSBc DSzTSc DhTB DSzTSBc" << L{5, 4, 2, 2, 1, 6};
    }
    void breaksOfADay()
    {
        QFETCH(QString, script);
        Rig rig(9, 0, 0);
        for (const QChar c : script) {
            rig.wait(60);
            switch (c.unicode()) {
            case 'D': rig.recorder->breakDue(); break;
            case 'S': rig.recorder->alertShown(); break;
            case 'c': rig.recorder->alertClosed(); break;
            case 'z': rig.recorder->alertClosed(true); rig.recorder->postponed(); break;
            case 'B': rig.recorder->breakTakenByIdling(); break;
            case 'h': rig.recorder->breakHeld(); break;
            case 'T': rig.ticks(1, true); break;
            default: break;
            }
        }
        const DayStats d = rig.day(rig.recorder->take(), Day1);
        const QList<qint64> figures{d.breaksDue, d.breaksTaken, d.breaksSkipped, d.postpones, d.heldBreaks, d.alertsShown};
        QTEST(figures, "figures");
        QCOMPARE(d.shortBreaksDue, 0);
        QCOMPARE(d.shortBreaksTaken, 0);
    }

    // Short breaks have figures of their own: neither the regular breaks' nor the
    // longest stretch's, and no write of their own.
    void shortBreaksAreTheirOwnFigures()
    {
        Rig rig(9, 0, 0);
        rig.ticks(30, true);
        rig.recorder->shortBreakDue();
        rig.recorder->shortBreakTaken();
        rig.ticks(30, true);
        rig.recorder->shortBreakDue();
        QVERIFY(!rig.recorder->eventPending());
        const DayStats d = rig.day(rig.recorder->take(), Day1);
        QCOMPARE(d.shortBreaksDue, 2);
        QCOMPARE(d.shortBreaksTaken, 1);
        QCOMPARE(d.breaksDue, 0);
        QCOMPARE(d.breaksTaken, 0);
        QCOMPARE(d.longestStretchSeconds, 60);
    }

    void quietTimeCountersStartAtZero()
    {
        Rig rig(12, 0, 0);
        rig.recorder->postponed();
        rig.recorder->breakHeld();
        rig.recorder->breakHeld();
        const DayStats d = rig.day(rig.recorder->take(), Day1);
        QCOMPARE(d.postpones, 1);
        QCOMPARE(d.heldBreaks, 2);
    }
};

QTEST_GUILESS_MAIN(TestStatsRecorder)
#include "tst_statsRecorder.moc"
