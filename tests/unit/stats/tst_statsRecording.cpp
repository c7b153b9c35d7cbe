#include "stats/StatsRecording.h"
#include "stats/StatsStore.h"

#include "support/FakeClock.h"
#include "support/BuiltProgram.h"
#include "support/StandIn.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

// The recording as the program runs it, with the real helper of the build: what the
// window can show at once, and what a read brings.
namespace {

QString builtHelper()
{
    return builtProgram(QStringLiteral("tolvane-stats"));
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

// The stand-in helper doing the given actions; each one holds a lock in the folder
// while it runs.
QString standIn(const TempFolder &dir, const QStringList &actions)
{
    setStandInActions(QStringList{u"hold="_qs + dir.path()} + actions);
    return standInProgram();
}

qint64 inFile(const QString &file, qint64 DayStats::*field, const QDate &day)
{
    const StatsReply r = StatsStore::run({file, {}, true, QDate(), {}});
    for (const DayStats &d : r.days) {
        if (d.day == day)
            return d.*field;
    }
    return 0;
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
        QVERIFY(StatsStore::run({file, earlier, false, QDate(), {}}).saved);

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
        QStringList said;
        StatsRecording recording(clock, dir.file(QStringLiteral("statistics.db")),
                                 dir.file(QStringLiteral("no-such-helper")),
                                 [&](const QString &message) { said << message; });
        const QDate today = recording.recorder().today();
        recording.ticked(true);
        const QList<DayStats> shown = readAll(recording);
        QCOMPARE(activeOn(shown, today), 1);
        QCOMPARE(activeOn(recording.daysAtHand(), today), 1);
        QCOMPARE(activeOn(recording.recorder().pending().days, today), 1); // written next time
        readAll(recording);
        // Said once, in the log, however often it fails.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QStringLiteral("no-such-helper")), qPrintable(said[0]));
    }

    void misbehavingHelperIsEndedAndItsWriteFailed_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("said");
        QTest::newRow("floods") << QStringList{u"flood-line={\"saved\":true}"_qs} << QStringLiteral("answered more than");
        QTest::newRow("silent") << QStringList{u"sleep=600"_qs} << QStringLiteral("did not answer in time");
        QTest::newRow("stopped") << QStringList() << QStringLiteral("did not answer in time");
    }

    void misbehavingHelperIsEndedAndItsWriteFailed()
    {
        // Whatever the helper does, the program's memory and time stay bounded, the
        // figures wait for the next write, and no helper outlives the program.
        QFETCH(QStringList, actions);
        QFETCH(QString, said);
        TempFolder dir;
        QString helper;
        if (actions.isEmpty()) {
#ifdef Q_OS_WIN
            QSKIP("Windows has no signal that stops a process");
#else
            // A shell script: the stand-in cannot stop itself and still hold its lock.
            helper = dir.file(QStringLiteral("stopped"));
            dir.write(QStringLiteral("stopped"), "#!/bin/sh\necho $$ > \"$0.pid\"\nkill -STOP $$\n");
            QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
        } else {
            helper = standIn(dir, actions);
        }
        FakeClock clock;
        QStringList messages;
        std::optional<StatsRecording> recording;
        recording.emplace(clock, dir.file(QStringLiteral("statistics.db")), helper,
                          [&](const QString &message) { messages << message; });
        // The flood needs the time to pass the cap, whatever the machine's load.
        recording->client().setAnswerLimit(said.startsWith(u"answered"_qs) ? 20000ms : 1500ms);
        const QDate today = recording->recorder().today();
        recording->ticked(true);
        std::optional<QString> error;
        QObject context;
        recording->readDays(&context, [&](const QList<DayStats> &, const QString &e) { error = e; });
        QVERIFY(QTest::qWaitFor([&] { return error.has_value(); }, 20000));
        QVERIFY2(error->contains(said), qPrintable(*error));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(activeOn(recording->daysAtHand(), today), 1);

        recording->finish();
        recording.reset();
        if (actions.isEmpty()) {
            const QByteArray pid = dir.read(QStringLiteral("stopped.pid")).trimmed();
            QVERIFY(!pid.isEmpty());
            QVERIFY2(!QFileInfo::exists(u"/proc/"_qs + QString::fromLatin1(pid)), pid.constData());
        } else {
            QVERIFY(standInsStarted(dir.path()) > 0);
            QVERIFY2(standInsRunning(dir.path()).isEmpty(), qPrintable(standInsRunning(dir.path()).join(u' ')));
        }
    }

    void helperDyingAfterItsWriteCountsItOnce()
    {
        // The first helper writes the figures and dies before it answers; the next
        // write sends them again, and the file takes them once.
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        dir.write(QStringLiteral("die-once"), QByteArray());
        const QString helper = standIn(dir, {u"once="_qs + dir.file(u"die-once"_qs), u"run-then-die="_qs + builtHelper(),
                                             u"run="_qs + builtHelper()});
        FakeClock clock;
        StatsRecording recording(clock, file, helper, [](const QString &) {});
        const QDate today = recording.recorder().today();
        recording.ticked(true);
        std::optional<QString> error;
        QObject context;
        recording.readDays(&context, [&](const QList<DayStats> &, const QString &e) { error = e; });
        QVERIFY(QTest::qWaitFor([&] { return error.has_value(); }, 20000));
        QVERIFY(!error->isEmpty());
        QCOMPARE(inFile(file, &DayStats::activeMinutes, today), 1); // written all the same
        QCOMPARE(activeOn(recording.daysAtHand(), today), 1);

        clock.advance(60s);
        recording.ticked(true);
        const QList<DayStats> all = readAll(recording);
        QCOMPARE(activeOn(all, today), 2);
        QCOMPARE(inFile(file, &DayStats::activeMinutes, today), 2);
    }

    void largeRequestIsReadToTheEnd()
    {
        // More than a pipe holds at once (about 800 alerts kept after failed writes).
        TempFolder dir;
        StatsRequest request;
        request.file = dir.file(QStringLiteral("statistics.db"));
        const QDate day(2026, 5, 4);
        for (int i = 0; i < 2000; ++i)
            request.add.alerts.append({1000 + i, day, 30, true});
        const QByteArray bytes = encodeStatsRequest(request);
        QVERIFY(bytes.size() > 130 * 1024);
        QProcess helper;
        helper.start(builtHelper());
        QVERIFY(helper.waitForStarted());
        // The second half only once the helper has had the first.
        helper.write(bytes.left(bytes.size() / 2));
        QVERIFY(helper.waitForBytesWritten());
        helper.write(bytes.mid(bytes.size() / 2));
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(20000));
        StatsReply reply;
        QVERIFY(decodeStatsReply(helper.readAllStandardOutput(), reply));
        QVERIFY2(reply.saved, qPrintable(reply.error));
    }

    void runningPauseAndOpenAlertAreWrittenWithoutTicks()
    {
        // While paused or while the alert is open no tick comes; the timed write
        // still does, so a kill loses at most its interval of either.
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        FakeClock clock;
        StatsRecording recording(clock, file, builtHelper(), {});
        const QDate today = recording.recorder().today();
        recording.paused();
        recording.setSpanWriteInterval(100ms);
        clock.advance(11min);
        QVERIFY(QTest::qWaitFor([&] { return inFile(file, &DayStats::pausedSeconds, today) >= 660; }, 20000));
        recording.resumed();
        recording.alertShown();
        clock.advance(11min);
        QVERIFY(QTest::qWaitFor([&] { return inFile(file, &DayStats::alertOpenSeconds, today) >= 660; }, 20000));
        recording.finish();
    }
};

QTEST_GUILESS_MAIN(TestStatsRecording)
#include "tst_statsRecording.moc"
