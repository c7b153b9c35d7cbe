#include "platform/IdleLatch.h"

#include <QTest>

using namespace std::chrono_literals;

// The latch between a desktop's idle notifications and the once-a-second question.
class TestIdleLatch : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestIdleLatch::answers_data()
{
    // A script of steps, each at the time before it: "i" idled, "r" resumed, and
    // "?<ms>" asks at that many milliseconds after the watch was set up; the answers
    // are collected in order ("1" active, "0" not).
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("answers");
    QTest::newRow("unknown before one timeout and its slack") << "?1000" << "0";
    QTest::newRow("never reported idle: busy from the start") << "?1000 ?2000 ?3000" << "011";
    QTest::newRow("idle from the start") << "i ?1000 ?2000" << "00";
    QTest::newRow("resumed is latched until asked") << "i r i ?1000 ?2000" << "10";
    QTest::newRow("resumed and still busy") << "i r ?1000 ?2000" << "11";
    QTest::newRow("a quick touch between two idle ticks") << "i ?1000 r i ?2000 ?3000" << "010";
    QTest::newRow("notifications settle the start at once") << "i r ?100" << "1";
}

void TestIdleLatch::answers()
{
    QFETCH(QString, script);
    const auto t0 = IdleLatch::Clock::time_point{} + 1h;
    IdleLatch latch(1000ms);
    latch.started(t0);
    QString got;
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < step.size(); ++i) {
            const QChar c = step.at(i);
            if (c == u'i') {
                latch.idled();
            } else if (c == u'r') {
                latch.resumed();
            } else if (c == u'?') {
                const auto at = t0 + std::chrono::milliseconds(step.mid(i + 1).toInt());
                got += latch.take(at) ? u'1' : u'0';
                break;
            }
        }
    }
    QTEST(got, "answers");
}

QTEST_GUILESS_MAIN(TestIdleLatch)
#include "tst_idleLatch.moc"
