/*
 * Checks countText, which turns a signed count of seconds into minutes and seconds, against a
 * table of exact strings. QTest calls text_data once to fill the table, then runs text for each
 * row with that row's columns.
 */
#include "engine/CountText.h"

#include <QTest>

#include <limits>

class TestCountText : public QObject {
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("000:00");
        QTest::newRow("under a minute") << qint64(59) << QStringLiteral("000:59");
        QTest::newRow("one minute") << qint64(60) << QStringLiteral("001:00");
        QTest::newRow("default period") << qint64(1200) << QStringLiteral("020:00");
        QTest::newRow("seconds padded") << qint64(1205) << QStringLiteral("020:05");
        QTest::newRow("999 minutes") << qint64(59940) << QStringLiteral("999:00");
        // Three digits is the least width, not a limit: 60000 / 60 gives 1000, which keeps its
        // fourth digit.
        QTest::newRow("1000 minutes not cut") << qint64(60000) << QStringLiteral("1000:00");
        QTest::newRow("negative seconds") << qint64(-5) << QStringLiteral("-000:05");
        QTest::newRow("negative minutes") << qint64(-65) << QStringLiteral("-001:05");
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QStringLiteral("153722867280912930:07");
        // The magnitude here is 9223372036854775808, one more than qint64 can hold, so plainly
        // negating the input would overflow. It ends in 08 where the largest value ends in 07.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << QStringLiteral("-153722867280912930:08");
    }
    void text()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(countText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestCountText)
#include "tst_countText.moc"
