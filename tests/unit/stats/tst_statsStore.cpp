/*
 * Sends whole requests to the statistics store and checks both the reply and the file left on
 * disk. In the tests that touch a file, batch() builds the figures, run() hands them over, and a
 * connection that bypasses the store lays down old schemas, plants odd values or reads back what
 * was written. The steps of a test share the database in its temporary folder, so their order
 * matters: later expected figures are sums over earlier writes. The first tests cover adding,
 * upgrading, repeated batches and limits; the later ones cover damaged, locked and unwritable
 * files, where the questions are what is renamed and what is kept.
 */
#include "stats/StatsStore.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSemaphore>
#include <QTest>

#include <limits>
#include <thread>

#include <unistd.h>

// The statistics file against real SQLite files in a temporary folder.
namespace {

// The upgrade tests insert the same day as the text '2026-05-04', so the two have to change
// together for old and new figures to land in one row.
const QDate Day(2026, 5, 4);

// The alert count goes in twice, as the day's figure and as that many alert entries, so a test can
// compare the sum with the rows in the table. The batch gets no id here; tests about repeated
// batches set one.
StatsBatch batch(qint64 minutes, qint64 longest, int alerts)
{
    StatsBatch b;
    DayStats &d = b.dayEntry(Day);
    d.activeMinutes = minutes;
    d.longestStretchSeconds = longest;
    d.alertsShown = alerts;
    // The first values are distinct within a batch but start at 1000 again in the next one.
    // Batches of 1 and 2 alerts thus both hold a 1000, and the table is still expected to end with
    // 3 rows.
    for (int i = 0; i < alerts; ++i)
        b.alerts.append({1000 + i, Day, 30, true});
    return b;
}

// The null date sets no lower bound, so the days come back from the oldest on, with the new batch
// already added. The last, empty list means that no earlier batch is sent again.
StatsReply run(const QString &file, const StatsBatch &add, bool read = true)
{
    return StatsStore::run({file, add, read, QDate(), {}});
}

// A connection of the test's own, standing for another program.
class Peek {
public:
    // The connection name is shared by the whole process, so only one Peek may exist at a time;
    // tests that need two put the first in a block of its own. The local handle ends with the
    // constructor, which leaves none in use when the destructor removes the connection.
    explicit Peek(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
        db.open();
    }
    ~Peek() { QSqlDatabase::removeDatabase(QStringLiteral("peek")); }
    QVariant value(const QString &sql) const
    {
        // A failed query and one without rows both give an invalid value, which reads as 0 or an
        // empty string, so the callers compare with values that are neither.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("peek")));
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    bool exec(const QString &sql) const { return QSqlQuery(QSqlDatabase::database(QStringLiteral("peek"))).exec(sql); }
    // Lets go of the file while the object lives on. QSqlDatabase::database() opens a closed
    // connection again by default, so a later value() or exec() would take the file up once more.
    void close() const { QSqlDatabase::database(QStringLiteral("peek")).close(); }
};

QStringList setAsideFiles(const TempFolder &dir)
{
    // The hyphen keeps statistics.db itself and SQLite's side files, such as statistics.db-wal,
    // out of the list.
    return QDir(dir.path()).entryList({QStringLiteral("statistics-*.db")}, QDir::Files);
}

} // namespace

// Qt Test runs each private slot as a test, except that one ending in _data fills the table of
// rows for the slot it is named after.
class TestStatsStore : public QObject {
    Q_OBJECT
private slots:
    void addsUpDayByDay()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        QVERIFY(run(file, batch(30, 600, 1)).saved);
        const StatsReply reply = run(file, batch(12, 400, 2));
        QVERIFY2(reply.saved, qPrintable(reply.error));
        QCOMPARE(reply.days.size(), 1);
        QCOMPARE(reply.days[0].day, Day);
        // Counts add up, 30 + 12 minutes and 1 + 2 alerts, while the longest stretch is a maximum:
        // 600 and 400 give 600, not 1000.
        QCOMPARE(reply.days[0].activeMinutes, 42);
        QCOMPARE(reply.days[0].alertsShown, 3);
        QCOMPARE(reply.days[0].longestStretchSeconds, 600);
        QVERIFY(reply.notice.isEmpty());

        Peek peek(file);
        QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), StatsStore::SchemaVersion);
        // WAL mode is recorded in the database file, which is why a connection that never asked
        // for it can see it.
        QCOMPARE(peek.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(peek.value(QStringLiteral("SELECT count(*) FROM alerts")).toInt(), 3);
        peek.close();

        // A read from a day on leaves the older days out; the window's figures at hand need no more.
        StatsBatch earlier;
        earlier.dayEntry(Day.addDays(-30)).activeMinutes = 9;
        QCOMPARE(run(file, earlier).days.size(), 2);
        // The bound is inclusive: Day itself comes back, and the day 30 days before it drops out.
        const StatsReply recent = StatsStore::run({file, {}, true, Day, {}});
        QCOMPARE(recent.days.size(), 1);
        QCOMPARE(recent.days[0].day, Day);
    }

    void upgradesAnOlderFile()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        {
            // The block ends the connection before the store opens the file, and frees its name
            // for the Peek further down.
            Peek old(file);
            QVERIFY(old.exec(QStringLiteral(
                "CREATE TABLE days (day TEXT PRIMARY KEY, active_minutes INTEGER NOT NULL DEFAULT 0,"
                " idle_breaks INTEGER NOT NULL DEFAULT 0, alerts_shown INTEGER NOT NULL DEFAULT 0,"
                " alerts_start_working INTEGER NOT NULL DEFAULT 0, alert_open_seconds INTEGER NOT NULL DEFAULT 0,"
                " paused_seconds INTEGER NOT NULL DEFAULT 0, sleep_seconds INTEGER NOT NULL DEFAULT 0,"
                " longest_stretch_seconds INTEGER NOT NULL DEFAULT 0)")));
            QVERIFY(old.exec(QStringLiteral("CREATE TABLE alerts (id INTEGER PRIMARY KEY, shown_at INTEGER NOT NULL,"
                                            " day TEXT NOT NULL, open_seconds INTEGER NOT NULL,"
                                            " start_working INTEGER NOT NULL)")));
            QVERIFY(old.exec(QStringLiteral("INSERT INTO days (day, active_minutes, idle_breaks)"
                                            " VALUES ('2026-05-04', 100, 4)")));
            QVERIFY(old.exec(QStringLiteral("PRAGMA user_version=1")));
        }
        StatsBatch more = batch(5, 0, 0);
        more.dayEntry(Day).postpones = 2;
        // The version 1 layout has no table for batch ids, so the upgrade has to make room for
        // them before the repeat can be recognised.
        more.id = QStringLiteral("run-1");
        QVERIFY(run(file, more).saved);
        // The same batch again (its helper wrote it and died before answering).
        const StatsReply reply = run(file, more);
        QVERIFY2(reply.saved, qPrintable(reply.error));
        QVERIFY(reply.notice.isEmpty());
        QVERIFY(setAsideFiles(dir).isEmpty());
        QCOMPARE(reply.days.size(), 1);
        // 100 from the old file plus 5 once; counting the repeat would give 110. The old
        // idle_breaks column comes back as breaksTaken.
        QCOMPARE(reply.days[0].activeMinutes, 105);
        QCOMPARE(reply.days[0].breaksTaken, 4);
        QCOMPARE(reply.days[0].postpones, 2);
        QCOMPARE(reply.days[0].heldBreaks, 0);
        Peek peek(file);
        QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), StatsStore::SchemaVersion);
    }

    // A file from before the breaks due: its figures stay, the new ones start at 0.
    void upgradesAVersion3File()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        {
            Peek old(file);
            QVERIFY(old.exec(QStringLiteral(
                "CREATE TABLE days (day TEXT PRIMARY KEY, active_minutes INTEGER NOT NULL DEFAULT 0,"
                " idle_breaks INTEGER NOT NULL DEFAULT 0, alerts_shown INTEGER NOT NULL DEFAULT 0,"
                " alerts_start_working INTEGER NOT NULL DEFAULT 0, alert_open_seconds INTEGER NOT NULL DEFAULT 0,"
                " paused_seconds INTEGER NOT NULL DEFAULT 0, sleep_seconds INTEGER NOT NULL DEFAULT 0,"
                " longest_stretch_seconds INTEGER NOT NULL DEFAULT 0, postpones INTEGER NOT NULL DEFAULT 0,"
                " held_breaks INTEGER NOT NULL DEFAULT 0)")));
            QVERIFY(old.exec(QStringLiteral("CREATE TABLE alerts (id INTEGER PRIMARY KEY, shown_at INTEGER NOT NULL,"
                                            " day TEXT NOT NULL, open_seconds INTEGER NOT NULL,"
                                            " start_working INTEGER NOT NULL)")));
            QVERIFY(old.exec(QStringLiteral("CREATE TABLE batches (id TEXT PRIMARY KEY, added_at INTEGER NOT NULL)")));
            QVERIFY(old.exec(QStringLiteral("INSERT INTO days (day, active_minutes, idle_breaks, alerts_shown, postpones,"
                                            " held_breaks, longest_stretch_seconds)"
                                            " VALUES ('2026-05-04', 100, 4, 3, 1, 2, 1500)")));
            QVERIFY(old.exec(QStringLiteral("PRAGMA user_version=3")));
        }
        StatsBatch more;
        DayStats &d = more.dayEntry(Day);
        d.breaksDue = 3;
        d.breaksTaken = 1;
        d.breaksSkipped = 2;
        const StatsReply reply = run(file, more);
        QVERIFY2(reply.saved, qPrintable(reply.error));
        QVERIFY(setAsideFiles(dir).isEmpty());
        QCOMPARE(reply.days.size(), 1);
        const DayStats &got = reply.days[0];
        const QList<qint64> figures{got.activeMinutes, got.breaksDue, got.breaksTaken, got.breaksSkipped,
                                    got.postpones,     got.heldBreaks, got.shortBreaksDue, got.shortBreaksTaken,
                                    got.alertsShown,   got.longestStretchSeconds};
        // Old and new figures meet here: 4 idle breaks in the file plus 1 in the batch make 5
        // taken. Due and skipped, which the old table lacks, hold just the batch's 3 and 2, and
        // the short breaks stay at 0.
        QCOMPARE(figures, (QList<qint64>{100, 3, 5, 2, 1, 2, 0, 0, 3, 1500}));
        Peek peek(file);
        // A literal rather than SchemaVersion, so raising the schema version means changing this
        // line too.
        QCOMPARE(peek.value(QStringLiteral("PRAGMA user_version")).toInt(), 4);
    }

    void aBatchSentAgainCountsOnce()
    {
        // The program sends a batch whose helper died before answering once more,
        // ahead of the new one: what the file holds already is not added again.
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        StatsBatch first = batch(10, 0, 1);
        first.id = QStringLiteral("run-1");
        QVERIFY(run(file, first).saved);
        StatsBatch second = batch(3, 0, 1);
        second.id = QStringLiteral("run-2");
        StatsRequest again{file, second, true, QDate(), {first}};
        StatsReply reply = StatsStore::run(again);
        QVERIFY2(reply.saved, qPrintable(reply.error));
        // 10 + 3; adding the first batch again would give 23.
        QCOMPARE(reply.days[0].activeMinutes, 13);
        QCOMPARE(reply.days[0].alertsShown, 2);
        // Neither was in the file: both count.
        StatsBatch third = batch(1, 0, 0), fourth = batch(2, 0, 0);
        third.id = QStringLiteral("run-3");
        fourth.id = QStringLiteral("run-4");
        // The list mixes a new batch with a known one. The third adds 1, the first is passed over
        // although others were written since, and the fourth adds 2: 13 + 1 + 2 = 16.
        reply = StatsStore::run({file, fourth, true, QDate(), {third, first}});
        QCOMPARE(reply.days[0].activeMinutes, 16);
        Peek peek(file);
        QCOMPARE(peek.value(QStringLiteral("SELECT count(*) FROM alerts")).toInt(), 2);
    }

    void sumsHoldAtTheLargestCount()
    {
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        constexpr qint64 Max = std::numeric_limits<qint64>::max();
        StatsBatch huge = batch(Max, 0, 0);
        // Both figures would overflow when doubled. One starts at the limit and the other just
        // below it, and both must stop at Max instead of wrapping to a negative number.
        huge.dayEntry(Day).sleepSeconds = Max - 1;
        QVERIFY(run(file, huge).saved);
        const StatsReply reply = run(file, huge);
        QVERIFY2(reply.saved, qPrintable(reply.error));
        QCOMPARE(reply.days[0].activeMinutes, Max);
        QCOMPARE(reply.days[0].sleepSeconds, Max);
        // A figure another writer left as a real number, or out of range, reads as a count.
        {
            Peek peek(file);
            // SQLite keeps a real number in an INTEGER column when it cannot be converted without
            // loss, so such values can really be in a file. On reading, 1e30 is held at Max, -5
            // becomes 0 and 2.5 becomes 2.
            QVERIFY(peek.exec(QStringLiteral("UPDATE days SET idle_breaks = 1e30, postpones = -5, held_breaks = 2.5")));
        }
        const StatsReply odd = run(file, {});
        QCOMPARE(odd.days[0].breaksTaken, Max);
        QCOMPARE(odd.days[0].postpones, 0);
        QCOMPARE(odd.days[0].heldBreaks, 2);
        // In memory too: two of the largest stay the largest.
        DayStats a = huge.days[0];
        a.add(huge.days[0]);
        QCOMPARE(a.activeMinutes, Max);
    }

    void unusableFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("damaged pages") << "damaged";
        QTest::newRow("read-only file") << "readonly";
    }

    void unusableFileIsSetAside()
    {
        QFETCH(QString, kind);
        if (kind == QStringLiteral("readonly") && ::geteuid() == 0)
            QSKIP("permission bits do not apply to root");
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        if (kind == QStringLiteral("garbage")) {
            // These bytes lack the header every SQLite file begins with, so the file cannot pass
            // for a database at all.
            dir.write(QStringLiteral("statistics.db"), QByteArray(5000, 'x'));
        } else {
            QVERIFY(run(file, batch(30, 0, 200)).saved); // a few pages of alerts
            if (kind == QStringLiteral("damaged")) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::ReadWrite));
                // Makes sure that the 4096 bytes overwritten from offset 4096 lie inside the file
                // and do not just lengthen it.
                QVERIFY(f.size() > 8192);
                // The first 4096 bytes, header included, stay intact. The file still looks like a
                // database, and the damage shows only further in.
                f.seek(4096);
                f.write(QByteArray(4096, '\x5a'));
            } else {
                QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
            }
        }
        // Read after the damage is done, so that the renamed file is compared with what the store
        // actually met.
        const QByteArray before = dir.read(QStringLiteral("statistics.db"));

        const StatsReply reply = run(file, batch(7, 0, 1));
        QVERIFY2(reply.saved, qPrintable(reply.error));
        // The test relies on this word in the message; rewording the notice means changing it
        // here.
        QVERIFY(reply.notice.contains(QStringLiteral("renamed")));
        const QStringList aside = setAsideFiles(dir);
        QCOMPARE(aside.size(), 1);
        QVERIFY(reply.notice.contains(aside[0]));
        QCOMPARE(dir.read(aside[0]), before); // kept as it was, for whoever wants it
        QCOMPARE(reply.days.size(), 1);
        // 7 and not 37: the old figures stay in the renamed file, and the batch that ran into the
        // trouble is saved within the same request.
        QCOMPARE(reply.days[0].activeMinutes, 7); // recording goes on in a new file
        // SQLite finds a journal by the database's name, so one left behind by the old file could
        // be taken for the new file's own.
        QVERIFY(!QFile::exists(file + QStringLiteral("-journal")));
    }

    void fileHeldByAnotherProgramIsWaitedFor()
    {
        // Another program writing for a moment: the write waits for it. Held for
        // longer, the write fails and the file stays, for the next write to use.
        TempFolder dir;
        const QString file = dir.file(QStringLiteral("statistics.db"));
        QVERIFY(run(file, batch(30, 0, 5)).saved);
        QSemaphore locked, release;
        std::thread holder([&] {
            {
                // Opened inside the thread because Qt allows a connection to be used only from the
                // thread that created it.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
                db.setDatabaseName(file);
                db.open();
                QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
                // Signalled only after the BEGIN, so the main thread does not start its write
                // before the lock has been asked for.
                locked.release();
                release.acquire();
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        });
        locked.acquire();
        // Nothing releases the lock during this call, so it returns only because the store stops
        // waiting by itself.
        const StatsReply held = run(file, batch(7, 0, 1));
        QVERIFY(!held.saved);
        QVERIFY(setAsideFiles(dir).isEmpty());
        // Let go a second into the next write (the hold is what is tested, not a
        // wait for an event), which waits and then succeeds.
        std::thread later([&] {
            // Has to stay shorter than the time the store is willing to wait, or the second write
            // fails like the first.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            release.release();
        });
        const StatsReply waited = run(file, batch(7, 0, 1));
        // This thread gives the semaphore the holder is waiting on, so the holder can finish once
        // it has run.
        later.join();
        holder.join();
        QVERIFY2(waited.saved, qPrintable(waited.error));
        QVERIFY(setAsideFiles(dir).isEmpty());
        QCOMPARE(waited.days.size(), 1);
        // 30 + 7: the failed write left nothing behind, otherwise this would be 44.
        QCOMPARE(waited.days[0].activeMinutes, 37);
    }

    void unwritableFolderKeepsEverything_data()
    {
        QTest::addColumn<bool>("permissions");
        QTest::newRow("folder without write permission") << true;
        QTest::newRow("folder that is a file") << false;
    }

    void unwritableFolderKeepsEverything()
    {
        QFETCH(bool, permissions);
        if (permissions && ::geteuid() == 0)
            QSKIP("permission bits do not apply to root");
        TempFolder dir;
        QString file;
        if (permissions) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
            file = dir.file(QStringLiteral("data/statistics.db"));
            QVERIFY(run(file, batch(30, 0, 1)).saved);
            // The folder can still be entered and its files read, but nothing in it can be created
            // or renamed. That rules out both SQLite's side files and setting the database aside.
            QVERIFY(QFile::setPermissions(dir.file(QStringLiteral("data")),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            dir.write(QStringLiteral("data"), "a file, not a folder");
            file = dir.file(QStringLiteral("data/statistics.db"));
        }
        const StatsReply reply = run(file, batch(7, 0, 1));
        QVERIFY(!reply.saved);
        QVERIFY(!reply.error.isEmpty());
        // A notice tells of a renamed file, and here nothing was renamed.
        QVERIFY(reply.notice.isEmpty());
        if (permissions) {
            // Given back so that the store can work there again and the temporary folder can be
            // emptied.
            QFile::setPermissions(dir.file(QStringLiteral("data")), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                        | QFileDevice::ExeOwner);
            const StatsReply after = run(file, {});
            // 30 shows that the old figures survived and the refused 7 did not get in. value(0)
            // gives a default day for an empty list, so lost figures show up as a failed
            // comparison and not as an access past the end.
            QCOMPARE(after.days.value(0).activeMinutes, 30);
        }
    }

    void setAsideNameKeepsTheDate()
    {
        // Needs no file, as the name follows from the path and the time alone. The stamp goes
        // before the extension with each part padded to two digits, 22:05:01 becoming 220501,
        // which also fits the pattern in setAsideFiles().
        QCOMPARE(StatsStore::setAsideName(QStringLiteral("/d/statistics.db"),
                                          QDateTime(QDate(2026, 12, 15), QTime(22, 5, 1))),
                 QStringLiteral("/d/statistics-2026-12-15-220501.db"));
    }
};

// Supplies a main() with a QCoreApplication, which Qt SQL needs to load its driver plugin, and
// without any window system.
QTEST_GUILESS_MAIN(TestStatsStore)
#include "tst_statsStore.moc"
