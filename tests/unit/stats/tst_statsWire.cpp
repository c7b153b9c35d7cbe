/*
 * Checks that a statistics request survives encoding and decoding, and how the decoder treats bad
 * bytes. One test encodes a filled request, decodes it into a fresh one and compares the two. The
 * other runs raw bytes from a data table through the decoder, each row naming the verdict, the
 * number of days and the first day's minutes. Some rows must be refused outright, while others are
 * accepted with the wrong part corrected or dropped.
 */
#include "stats/StatsWire.h"

#include <QTest>

// The helper reads its request from whoever starts it: whatever arrives is checked.
class TestStatsWire : public QObject {
    Q_OBJECT
private slots:
    void requestTravelsWhole()
    {
        StatsRequest sent;
        sent.file = QStringLiteral("/d/statistics.db");
        // The reference leads into sent.add, so the figures set through it are part of the request
        // encoded below.
        DayStats &d = sent.add.dayEntry(QDate(2026, 12, 15));
        d.activeMinutes = 185;
        d.pausedSeconds = 600;
        d.postpones = 2;
        sent.add.alerts.append({1765800000, d.day, 40, true});
        sent.read = true;
        sent.readFrom = QDate(2026, 12, 2);
        StatsRequest got;
        QVERIFY(decodeStatsRequest(encodeStatsRequest(sent), got));
        QCOMPARE(got.file, sent.file);
        QCOMPARE(got.add.days, sent.add.days);
        QCOMPARE(got.add.alerts, sent.add.alerts);
        QVERIFY(got.read);
        QCOMPARE(got.readFrom, sent.readFrom);
    }

    void badRequests_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("active"); // of the first day
        QTest::newRow("not JSON") << QByteArray("{\"file\":") << false << 0 << qint64(0);
        QTest::newRow("no file") << QByteArray("{\"days\":[]}") << false << 0 << qint64(0);
        QTest::newRow("empty file name") << QByteArray("{\"file\":\"\"}") << false << 0 << qint64(0);
        // A value of -5 does not refuse the request: the day stays, with 0 minutes. The impossible
        // date in the next row costs the day itself.
        QTest::newRow("negative figure as zero")
            << QByteArray("{\"file\":\"f\",\"days\":[{\"day\":\"2026-12-15\",\"active_minutes\":-5}]}") << true << 1
            << qint64(0);
        QTest::newRow("impossible day left out")
            << QByteArray("{\"file\":\"f\",\"days\":[{\"day\":\"2026-02-30\",\"active_minutes\":5}]}") << true << 0
            << qint64(0);
        // Entries for the same date merge into one day: 5 + 7 = 12 minutes.
        QTest::newRow("one day twice, added up")
            << QByteArray("{\"file\":\"f\",\"days\":[{\"day\":\"2026-12-15\",\"active_minutes\":5},"
                          "{\"day\":\"2026-12-15\",\"active_minutes\":7}]}")
            << true << 1 << qint64(12);
        QTest::newRow("oversized") << QByteArray(MaxStatsMessageBytes + 1, ' ') << false << 0 << qint64(0);
    }

    void badRequests()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(int, days);
        QFETCH(qint64, active);
        StatsRequest got;
        QCOMPARE(decodeStatsRequest(bytes, got), accepted);
        if (!accepted)
            return;
        QCOMPARE(got.add.days.size(), days);
        // Guards the index, since the row with 30 February is accepted with an empty list.
        if (days > 0)
            QCOMPARE(got.add.days[0].activeMinutes, active);
        // No accepted row gives a start date, so the field must stay invalid.
        QVERIFY(!got.readFrom.isValid());
    }
};

QTEST_GUILESS_MAIN(TestStatsWire)
#include "tst_statsWire.moc"
