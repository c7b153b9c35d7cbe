/*
 * Checks the time rules behind a pause: when it ends, whether a stored end may still be taken up,
 * and how an end is shown and converted. Most cases sit on two neighbouring January days, so
 * crossing midnight shows up as a change of day. The current time is always passed in, which keeps
 * the results independent of the clock.
 */
#include "engine/PauseTimes.h"

#include <QTest>

namespace {

QDateTime local(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute, second));
}

} // namespace

class TestPauseTimes : public QObject {
    Q_OBJECT
private slots:
    void end_data();
    void end();
    void restorable_data();
    void restorable();
    void timeText();
};

void TestPauseTimes::end_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("30 minutes") << local(5, 14, 0) << 30 << local(5, 14, 30);
    QTest::newRow("an hour across midnight") << local(5, 23, 30) << 60 << local(6, 0, 30);
    QTest::newRow("a whole day") << local(5, 14, 0) << 1440 << local(6, 14, 0);
    // Zero minutes stands for "until tomorrow" and not for an empty pause: the end is the next
    // local midnight, whatever the time of day.
    QTest::newRow("tomorrow from the afternoon") << local(5, 14, 10, 7) << 0 << local(6, 0, 0);
    QTest::newRow("tomorrow a second before midnight") << local(5, 23, 59, 59) << 0 << local(6, 0, 0);
    // Exactly at midnight the end must be the following one, 24 hours on; returning the current
    // midnight would end the pause at once.
    QTest::newRow("tomorrow at midnight is a day") << local(5, 0, 0) << 0 << local(6, 0, 0);
    // The day is counted in local time even when the input is in UTC, so the result may not be
    // midnight UTC.
    QTest::newRow("tomorrow from UTC input is local") << local(5, 14, 0).toUTC() << 0 << local(6, 0, 0);
}

void TestPauseTimes::end()
{
    QFETCH(QDateTime, now);
    QFETCH(int, minutes);
    QFETCH(QDateTime, expected);
    // Comparing milliseconds since the epoch checks the instant alone, whichever time spec the
    // result carries.
    QCOMPARE(PauseTimes::end(now, minutes).toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

void TestPauseTimes::restorable_data()
{
    QTest::addColumn<QDateTime>("stored");
    QTest::addColumn<bool>("kept");

    const QDateTime now = local(5, 14, 0);
    QTest::newRow("ahead") << now.addSecs(1800) << true;
    QTest::newRow("until tomorrow") << local(6, 0, 0) << true;
    QTest::newRow("a day ahead") << now.addDays(1) << true;
    QTest::newRow("now is over") << now << false;
    QTest::newRow("in the past") << now.addSecs(-60) << false;
    // One full day ahead is kept and 400 days are refused; the rows leave open where the limit
    // lies between them.
    QTest::newRow("far ahead (hand edited)") << now.addDays(400) << false;
    QTest::newRow("invalid") << QDateTime() << false;
}

void TestPauseTimes::restorable()
{
    QFETCH(QDateTime, stored);
    QFETCH(bool, kept);
    const auto result = PauseTimes::restorable(stored, local(5, 14, 0));
    QCOMPARE(result.has_value(), kept);
    // A failed QCOMPARE returns from the test, so the optional surely holds a value when this
    // dereferences it.
    if (kept)
        QCOMPARE(*result, stored);
    QVERIFY(!PauseTimes::restorable(std::nullopt, local(5, 14, 0)));
}

void TestPauseTimes::timeText()
{
    // Seconds are cut off, not rounded: 14:30:59 still reads 14:30.
    QCOMPARE(PauseTimes::timeText(local(5, 14, 30, 59)), QStringLiteral("14:30"));
    QCOMPARE(PauseTimes::timeText(local(6, 0, 0)), QStringLiteral("00:00"));
    const QDateTime at = local(5, 9, 5);
    QCOMPARE(PauseTimes::fromTimePoint(PauseTimes::toTimePoint(at)), at);
}

QTEST_GUILESS_MAIN(TestPauseTimes)
#include "tst_pauseTimes.moc"
