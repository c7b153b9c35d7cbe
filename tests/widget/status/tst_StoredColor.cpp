/*
 * Checks how colorFromStoredValue() turns a stored 32-bit number into a colour, one table row per
 * case. Red sits in the low byte, then green, then blue: 0x00E5E5D5 gives red 0xD5 = 213 and 229
 * for the other two.
 */
#include "ui/StoredColor.h"

#include <QTest>

class TestStoredColor : public QObject {
    Q_OBJECT

private slots:
    void conversion_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("on default") << 0x00E5E5D5u << QColor(213, 229, 229);
        QTest::newRow("off default") << 0x00050505u << QColor(5, 5, 5);
        QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
        QTest::newRow("blue is the high byte") << 0x00FF0000u << QColor(0, 0, 255);
        QTest::newRow("none: high byte ignored") << 0x1FFFFFFFu << QColor(255, 255, 255);
        QTest::newRow("default: high byte ignored") << 0x20000000u << QColor(0, 0, 0);
        // A top byte of 0xFF makes the low byte an index into the palette: 0x0F = 15 is Button, 8
        // is Text, 0x18 = 24 is ToolTipBase. The indexes 25 and 0x40 = 64 give black.
        QTest::newRow("button face") << 0xFF00000Fu << QColor(1, 2, 3);
        QTest::newRow("window text") << 0xFF000008u << QColor(4, 5, 6);
        QTest::newRow("info background") << 0xFF000018u << QColor(7, 8, 9);
        QTest::newRow("unused index 25") << 0xFF000019u << QColor(0, 0, 0);
        QTest::newRow("index past the list") << 0xFF000040u << QColor(0, 0, 0);
    }

    void conversion()
    {
        QFETCH(quint32, stored);
        QFETCH(QColor, expected);
        QPalette palette;
        palette.setColor(QPalette::Button, QColor(1, 2, 3));
        palette.setColor(QPalette::Text, QColor(4, 5, 6));
        palette.setColor(QPalette::ToolTipBase, QColor(7, 8, 9));
        QCOMPARE(colorFromStoredValue(stored, palette), expected);
    }
};

QTEST_MAIN(TestStoredColor)
#include "tst_StoredColor.moc"
