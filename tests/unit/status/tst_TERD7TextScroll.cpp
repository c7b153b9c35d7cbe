/*
 * Checks one scrolling step of a display text in either direction, and the filling of short texts.
 * With looping, the character pushed out returns at the other end; without it, it is lost.
 */
#include "status/TERD7TextScroll.h"

#include <QTest>

class TestTERD7TextScroll : public QObject {
    Q_OBJECT

private slots:
    void moves_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left loop rotates") << false << true << "abc" << "bca";
        QTest::newRow("left drops first") << false << false << "abc" << "bc";
        QTest::newRow("right loop rotates") << true << true << "abc" << "cab";
        // The blank takes the place of the lost c, so the length stays 3. A step to the left
        // without looping shortens the text instead.
        QTest::newRow("right pushes a blank") << true << false << "abc" << " ab";
        QTest::newRow("left single") << false << false << "a" << "";
        QTest::newRow("left empty") << false << true << "" << "";
        // An empty text stays empty: no blank is pushed in.
        QTest::newRow("right empty") << true << false << "" << "";
    }

    void moves()
    {
        QFETCH(bool, right);
        QFETCH(bool, loop);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(right ? MovedRight(text, loop) : MovedLeft(text, loop), expected);
    }

    void padding()
    {
        QCOMPARE(paddedToWidth(QStringLiteral("abc"), 6), QStringLiteral("abc   "));
        // The width is a minimum, so a longer text is not cut.
        QCOMPARE(paddedToWidth(QStringLiteral("abcdefg"), 6), QStringLiteral("abcdefg"));
    }
};

QTEST_GUILESS_MAIN(TestTERD7TextScroll)
#include "tst_TERD7TextScroll.moc"
