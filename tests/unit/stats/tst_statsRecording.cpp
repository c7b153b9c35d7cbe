#include "stats/StatsRecording.h"
#include "stats/StatsStore.h"

#include "support/FakeClock.h"
#include "support/TempFolder.h"

#include <QTest>

#include <optional>

// The recording as the program runs it, with the real helper of the build: what the
// window can show at once, and what a read brings.
namespace {

QString builtHelper()
{
    return qEnvironmentVariable("TOLVANE_BUILD_DIR") + QStringLiteral("/tolvane-stats");
}

qint64 activeOn(const QList<DayStats> &days, const QDate &day)
{
    for (const DayStats &d : days) {
        if (d.day == day)
            return d.activeMinutes;
    }
    return -1;
}

// Every day, as the window's read gets them once the helper has answered.
QList<DayStats> readAll(StatsRecording &recording)
{
    std::optional<QList<DayStats>> got;
    QObject context;
    recording.readDays(&context, [&](const QList<DayStats> &days, const QString &) { got = days; });
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 20000))
        qWarning("no answer from the statistics helper");
    return got.value_or(QList<DayStats>());
}

} // namespace

class TestStatsRecording : public QObject {
    Q_OBJECT
private slots:
    void recentDaysAreAtHand()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        FakeClock clock;
        StatsRecording recording(clock, file, builtHelper(), {});
        const QDate today = recording.recorder().today();
        StatsBatch earlier;
        earlier.dayEntry(today.addDays(-30)).activeMinutes = 50;
        earlier.dayEntry(today.addDays(-1)).activeMinutes = 400;
        QVERIFY(StatsStore::run({file, earlier, false, QDate()}).saved);

        // Before anything was read, only what is not written yet is at hand.
        recording.ticked(true);
        QCOMPARE(recording.daysAtHand().size(), 1);
        QCOMPARE(activeOn(recording.daysAtHand(), today), 1);

        // Opening the menu reads the recent days, writing today's figure on the way;
        // what is added meanwhile is at hand too.
        recording.prefetch();
        clock.advance(std::chrono::seconds(60));
        recording.ticked(true);
        QCOMPARE(activeOn(recording.daysAtHand(), today), 2);
        QVERIFY(QTest::qWaitFor([&] { return activeOn(recording.daysAtHand(), today.addDays(-1)) == 400; }, 20000));
        QCOMPARE(activeOn(recording.daysAtHand(), today), 2);
        QCOMPARE(activeOn(recording.daysAtHand(), today.addDays(-30)), -1); // not for the chart

        const QList<DayStats> all = readAll(recording);
        QCOMPARE(all.size(), 3);
        QCOMPARE(activeOn(all, today.addDays(-30)), 50);
        QCOMPARE(activeOn(all, today), 2);
    }

    void missingHelperKeepsTheFigures()
    {
        TempFolder dir;
        FakeClock clock;
        StatsRecording recording(clock, dir.file(QStringLiteral("statistics.db")),
                                 dir.file(QStringLiteral("no-such-helper")), {});
        const QDate today = recording.recorder().today();
        recording.ticked(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no-such-helper")));
        const QList<DayStats> shown = readAll(recording);
        QCOMPARE(activeOn(shown, today), 1);
        QCOMPARE(activeOn(recording.daysAtHand(), today), 1);
        QCOMPARE(activeOn(recording.recorder().pending().days, today), 1); // written next time
    }
};

QTEST_GUILESS_MAIN(TestStatsRecording)
#include "tst_statsRecording.moc"
