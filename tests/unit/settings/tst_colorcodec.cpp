/*
 * Checks the conversion between colour text in the settings and 32-bit colour values, in both
 * directions. Data tables feed names() and numbersWithoutName(), which read a text with
 * stringToColor and write the value back with colorToString. The remaining cases cover the unnamed
 * system colour, text that must throw TolvaneError, and the split of a value into red, green and
 * blue.
 */
#include "core/TolvaneError.h"
#include "settings/ColorCodec.h"

#include <QtTest>

class TestColorCodec : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void numbersWithoutName_data();
    void numbersWithoutName();
    void systemColorGap();
    void invalidText_data();
    void invalidText();
    void rgbParts();
};

// Plain colours keep red in the lowest byte and blue in the third: 0x00000080 is red 128,
// 0x00800000 is blue 128. System colours are 0xFF000000 plus an index, so clInfoBk at 0xFF000018
// has index 24.
void TestColorCodec::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("value");
    QTest::newRow("black") << "clBlack" << 0x00000000u;
    QTest::newRow("maroon is red 128") << "clMaroon" << 0x00000080u;
    QTest::newRow("navy is blue 128") << "clNavy" << 0x00800000u;
    QTest::newRow("olive") << "clOlive" << 0x00008080u;
    QTest::newRow("red") << "clRed" << 0x000000FFu;
    QTest::newRow("blue") << "clBlue" << 0x00FF0000u;
    QTest::newRow("white") << "clWhite" << 0x00FFFFFFu;
    QTest::newRow("money green") << "clMoneyGreen" << 0x00C0DCC0u;
    QTest::newRow("sky blue") << "clSkyBlue" << 0x00F0CAA6u;
    QTest::newRow("cream") << "clCream" << 0x00F0FBFFu;
    QTest::newRow("medium gray") << "clMedGray" << 0x00A4A0A0u;
    QTest::newRow("first system") << "clScrollBar" << 0xFF000000u;
    QTest::newRow("index 24") << "clInfoBk" << 0xFF000018u;
    QTest::newRow("index 26 after gap") << "clHotLight" << 0xFF00001Au;
    QTest::newRow("last system") << "clMenuBar" << 0xFF00001Eu;
    QTest::newRow("none") << "clNone" << 0x1FFFFFFFu;
    QTest::newRow("default") << "clDefault" << 0x20000000u;
}

// Reading ignores case, but writing has to give back the exact spelling of the table.
void TestColorCodec::names()
{
    QFETCH(QString, name);
    QFETCH(quint32, value);
    QCOMPARE(stringToColor(name), value);
    QCOMPARE(stringToColor(name.toLower()), value);
    QCOMPARE(stringToColor(name.toUpper()), value);
    QCOMPARE(colorToString(value), name);
}

void TestColorCodec::numbersWithoutName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("default on colour") << "$00E5E5D5" << 0x00E5E5D5u << "$00E5E5D5";
    QTest::newRow("lower-case hex written upper") << "$00e5e5d5" << 0x00E5E5D5u << "$00E5E5D5";
    QTest::newRow("short hex padded") << "$50505" << 0x00050505u << "$00050505";
    QTest::newRow("0x form") << "0x123456" << 0x00123456u << "$00123456";
    QTest::newRow("decimal") << "8454143" << 0x0080FFFFu << "$0080FFFF";
    // Negative decimals wrap to the 32-bit pattern, so -1 becomes 0xFFFFFFFF.
    QTest::newRow("negative decimal") << "-1" << 0xFFFFFFFFu << "$FFFFFFFF";
    // A value that has a name is written as that name, even if it was read as a number.
    QTest::newRow("stored black as number") << "$00000000" << 0u << "clBlack";
}

void TestColorCodec::numbersWithoutName()
{
    QFETCH(QString, text);
    QFETCH(quint32, value);
    QFETCH(QString, written);
    QCOMPARE(stringToColor(text), value);
    QCOMPARE(colorToString(value), written);
}

// Index 25 (0x19) has no name and is written as $FF000019, yet it must still read back to the same
// value and count as a system colour.
void TestColorCodec::systemColorGap()
{
    for (quint32 index = 0; index <= 30; ++index) {
        const QString name = colorToString(0xFF000000u + index);
        QVERIFY2(name.startsWith(index == 25 ? QStringLiteral("$") : QStringLiteral("cl")), qPrintable(name));
        QCOMPARE(stringToColor(name), 0xFF000000u + index);
        QCOMPARE(systemColorIndex(0xFF000000u + index), std::optional<int>(int(index)));
    }
    QCOMPARE(colorToString(0xFF000019u), QStringLiteral("$FF000019"));
}

void TestColorCodec::invalidText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown name") << "clPink";
    QTest::newRow("web form") << "#FFFFFF";
    QTest::newRow("dollar only") << "$";
    QTest::newRow("trailing garbage") << "12ab";
    // This is 2 to the power of 32, the first value that no longer fits.
    QTest::newRow("more than 32 bits") << "$100000000";
}

void TestColorCodec::invalidText()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(TolvaneError, stringToColor(text));
}

// 0x00E5E5D5 splits from the low byte up: D5 is red 213, then E5 is 229 for both green and blue.
// Special and system values have no fixed parts and give an empty optional.
void TestColorCodec::rgbParts()
{
    QCOMPARE(colorToRgb(0x00E5E5D5), std::optional<RgbValue>(RgbValue{213, 229, 229}));
    QCOMPARE(rgbToColor(213, 229, 229), 0x00E5E5D5u);
    QVERIFY(!colorToRgb(ColorNone));
    QVERIFY(!colorToRgb(ColorDefault));
    QVERIFY(!colorToRgb(0xFF000005));
    QVERIFY(!systemColorIndex(0x00FFFFFF));
}

QTEST_GUILESS_MAIN(TestColorCodec)
#include "tst_colorcodec.moc"
