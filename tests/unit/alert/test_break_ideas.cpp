// The break idea under the alert: drawn at random, never the one shown last.
#include "alert/BreakIdeas.h"

#include <QTest>

#include <deque>

class TestBreakIdeas : public QObject {
    Q_OBJECT

private slots:
    void picksWithoutRepeatingTheLast_data()
    {
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QStringList>("shown");
        // Four ideas a..d. After the first, a draw counts among the three others.
        QTest::newRow("always the lowest") << QList<int>{0, 0, 0, 0} << QStringList{"a", "b", "a", "b"};
        QTest::newRow("always the highest") << QList<int>{3, 2, 2, 2} << QStringList{"d", "c", "d", "c"};
        QTest::newRow("the draw lands on the last one") << QList<int>{1, 1, 1} << QStringList{"b", "c", "b"};
        // A random source out of its range is held to it.
        QTest::newRow("out of range") << QList<int>{9, -4, 7} << QStringList{"d", "a", "d"};
    }
    void picksWithoutRepeatingTheLast()
    {
        QFETCH(QList<int>, draws);
        QFETCH(QStringList, shown);
        std::deque<int> queue(draws.cbegin(), draws.cend());
        QList<int> bounds;
        BreakIdeaPicker picker(
            [&](int bound) {
                bounds << bound;
                const int value = queue.front();
                queue.pop_front();
                return value;
            },
            {"a", "b", "c", "d"});
        QStringList got;
        for (qsizetype i = 0; i < shown.size(); ++i)
            got << picker.next();
        QCOMPARE(got, shown);
        QCOMPARE(bounds.front(), 4);
        for (qsizetype i = 1; i < bounds.size(); ++i)
            QCOMPARE(bounds.at(i), 3);
    }

    void everyIdeaComesUpAndNoneTwiceInARow()
    {
        int seed = 7;
        BreakIdeaPicker picker([&seed](int bound) { return (seed = (seed * 1103 + 12345) % 65536) % bound; });
        QSet<QString> seen;
        QString last;
        for (int i = 0; i < 500; ++i) {
            const QString idea = picker.next();
            QVERIFY(idea != last);
            last = idea;
            seen.insert(idea);
        }
        QCOMPARE(seen.size(), breakIdeaTexts().size());
        QVERIFY(breakIdeaTexts().size() >= 8);
    }

    void fewIdeas()
    {
        BreakIdeaPicker none([](int) { return 0; }, {});
        QCOMPARE(none.next(), QString());
        BreakIdeaPicker one([](int) { return 0; }, {"a"});
        QCOMPARE(one.next(), QStringLiteral("a"));
        QCOMPARE(one.next(), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TestBreakIdeas)
#include "test_break_ideas.moc"
