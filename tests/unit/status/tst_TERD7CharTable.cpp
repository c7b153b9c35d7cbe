/*
 * Checks which of the seven bars light up for a character, and which character of a text lands in
 * a given cell. The bar test turns the flags into a string of letters, so a row reads "bc" for the
 * digit 1 and a failure shows the differing bars. Upper case is treated as lower case for the
 * basic letters, while other letters stay as they are.
 */
#include "status/TERD7CharTable.h"

#include <QTest>

namespace {
// Flag 0 becomes a, flag 1 becomes b and so on. The letters come out in index order, so the
// expected strings must be sorted the same way.
QString litLetters(const TERD7SegmentFlags &flags)
{
    QString letters;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            letters += QChar(u'a' + static_cast<char16_t>(i));
    return letters;
}
} // namespace

class TestTERD7CharTable : public QObject {
    Q_OBJECT

private slots:
    void charToSegments_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QString>("lit");
        const auto row = [](const char *name, char16_t c, const char *lit) {
            QTest::newRow(name) << QChar(c) << QString::fromLatin1(lit);
        };
        // The position in the array is the digit: the loop below pairs entry d with the character
        // '0' + d.
        const char *digits[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abcf", "abcdefg", "abcdfg"};
        for (char16_t d = 0; d < 10; ++d)
            QTest::addRow("digit %d", int(d)) << QChar(u'0' + d) << QString::fromLatin1(digits[d]);
        row("a", u'a', "abcefg");
        row("upper A as a", u'A', "abcefg");
        row("upper H as h", u'H', "bcefg");
        row("y", u'y', "bcdfg");
        row("t", u't', "defg");
        row("k blank", u'k', "");
        row("upper M blank", u'M', "");
        row("upper W blank", u'W', "");
        row("z blank", u'z', "");
        // Unicode lower-casing turns this letter into an i, so the row fails if the lowering
        // reaches beyond the basic letters.
        row("dotted capital I is not i", u'\u0130', "");
        row("A with ring is not a", u'\u00C5', "");
        row("minus", u'-', "g");
        row("underscore", u'_', "d");
        row("overline", u'\u203E', "a");
        row("equals", u'=', "dg");
        row("identical to", u'\u2261', "adg");
        row("degree", u'\u00B0', "abfg");
        row("double quote", u'"', "bf");
        row("apostrophe", u'\'', "f");
        row("open bracket", u'[', "adef");
        row("close paren", u')', "abcd");
        row("question", u'?', "abeg");
        // These characters leave all seven bars dark, like a blank.
        row("colon lights no bar", u':', "");
        row("point lights no bar", u'.', "");
        row("blank", u' ', "");
    }

    void charToSegments()
    {
        QFETCH(QChar, character);
        QFETCH(QString, lit);
        QCOMPARE(litLetters(CharToSegments(character)), lit);
    }

    void cellCharacterIsLeftAlignedAndLowered_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QChar>("expected");
        QTest::newRow("inside") << QStringLiteral("020:00") << 3 << QChar(u':');
        // Cell 2 is one past the last character of "12", so it reads as a blank instead of going
        // outside the text.
        QTest::newRow("past a short text") << QStringLiteral("12") << 2 << QChar(u' ');
        QTest::newRow("empty text") << QString() << 0 << QChar(u' ');
        QTest::newRow("upper case lowered") << QStringLiteral("ABC") << 1 << QChar(u'b');
        QTest::newRow("non-ASCII kept") << QStringLiteral("\u0130") << 0 << QChar(u'\u0130');
    }

    void cellCharacterIsLeftAlignedAndLowered()
    {
        QFETCH(QString, text);
        QFETCH(int, cell);
        QFETCH(QChar, expected);
        QCOMPARE(CellCharacter(text, cell), expected);
    }
};

QTEST_GUILESS_MAIN(TestTERD7CharTable)
#include "tst_TERD7CharTable.moc"
