#include "stats/StatsStore.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <cstdio>

// The statistics helper can be killed at any instant, as can the program. Whatever
// the moment, the file must open, pass SQLite's integrity check and hold whole
// writes only. The test re-runs its own binary as a writer that adds to the file in
// a loop, exactly as the helper does, and kills it at random moments.

namespace {

const QString writerArgument = QStringLiteral("--stats-writer");
const QDate Day(2026, 7, 1);

int runWriter(const QString &file)
{
    // The driver loads before the kills start, so that they fall on writes.
    if (!QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("warm")).isValid())
        return 2;
    QSqlDatabase::removeDatabase(QStringLiteral("warm"));
    std::fputs("started\n", stdout);
    std::fflush(stdout);
    for (qint64 n = 1;; ++n) {
        StatsBatch b;
        DayStats &d = b.dayEntry(Day);
        d.alertsShown = 1;
        d.activeMinutes = 3;
        b.alerts.append({n, Day, 1, true});
        if (!StatsStore::run({file, b, false, QDate(), {}}).saved)
            return 3;
    }
}

struct Check {
    QString integrity;
    qint64 alertsShown = -1;
    qint64 activeMinutes = -1;
    qint64 alertRows = -1;
};

Check check(const QString &file)
{
    Check c;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                c.integrity = q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT alerts_shown, active_minutes FROM days")) && q.next()) {
                c.alertsShown = q.value(0).toLongLong();
                c.activeMinutes = q.value(1).toLongLong();
            }
            if (q.exec(QStringLiteral("SELECT count(*) FROM alerts")) && q.next())
                c.alertRows = q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return c;
}

} // namespace

class TestStatsKillDuringWrites : public QObject {
    Q_OBJECT
private slots:
    void fileSurvivesKillAtAnyMoment()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        const quint32 seed = QRandomGenerator::system()->generate();
        QRandomGenerator random(seed);
        qInfo("delay seed %u", seed);

        // As in the settings kill test: keep killing until enough rounds got somewhere.
        constexpr int wantedRoundsWithProgress = 12;
        constexpr int maxRounds = 80;
        int rounds = 0, roundsWithProgress = 0;
        qint64 written = 0;
        for (int round = 0; round < maxRounds && roundsWithProgress < wantedRoundsWithProgress; ++round) {
            ++rounds;
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {writerArgument, file});
            QVERIFY(writer.waitForStarted(5000));
            while (!writer.canReadLine() && writer.state() == QProcess::Running)
                writer.waitForReadyRead(5000);
            // trimmed: Windows writes the line end of a text-mode stdout as CR LF.
            QCOMPARE(writer.readLine().trimmed(), QByteArray("started"));
            // Up to a few writes' time: each one syncs the disk several times.
            QThread::msleep(random.bounded(5, 400));
            QCOMPARE(writer.state(), QProcess::Running); // killed mid-loop, not stopped by a failed write
            writer.kill();
            QVERIFY(writer.waitForFinished(5000));

            const Check c = check(file);
            QCOMPARE(c.integrity, QStringLiteral("ok"));
            if (c.alertsShown < 0)
                continue; // killed before the first write finished
            // Each write adds to the day and inserts a row in one transaction.
            QCOMPARE(c.alertRows, c.alertsShown);
            QCOMPARE(c.activeMinutes, 3 * c.alertsShown);
            QVERIFY(c.alertsShown >= written);
            if (c.alertsShown > written)
                ++roundsWithProgress;
            written = c.alertsShown;
        }
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("statistics-*")});
        qInfo("%lld writes in %d rounds, %d with progress", static_cast<long long>(written), rounds,
              roundsWithProgress);
        QVERIFY2(aside.isEmpty(), qPrintable(aside.join(u' '))); // never taken for damaged
        QVERIFY(roundsWithProgress >= wantedRoundsWithProgress);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == writerArgument)
        return runWriter(QString::fromLocal8Bit(argv[2]));
    TestStatsKillDuringWrites test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_stats_kill_during_writes.moc"
