// Form encoding, reply line splitting and tagged-line reading: pure text rules.
#include "online/FormEncoding.h"
#include "online/ReplyLines.h"

#include <QTest>
#include <QUrlQuery>

class TestReplyAndEncoding : public QObject {
    Q_OBJECT
private slots:
    void encodesBody_data();
    void encodesBody();
    void standardDecoderReadsEveryValueBack();
    void splitsLines_data();
    void splitsLines();
    void tagValue_data();
    void tagValue();
};

void TestReplyAndEncoding::encodesBody_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("order kept, no trailing &") << QStringList{u"cmd=check"_qs, u"b=2"_qs} << QByteArray("cmd=check&b=2");
    // The first = ends the name and later ones belong to the value: "feedback=a=b" is the name
    // feedback with the value "a=b", whose = becomes %3D.
    QTest::newRow("value holding =") << QStringList{u"feedback=a=b"_qs} << QByteArray("feedback=a%3Db");
    QTest::newRow("empty value") << QStringList{u"guid="_qs} << QByteArray("guid=");
    // A field without = is a name with an empty value, and the = is added.
    QTest::newRow("bare name") << QStringList{u"flag"_qs} << QByteArray("flag=");
    // A blank is written as +, so a real plus has to become %2B or it would be read back as a
    // blank.
    QTest::newRow("reserved bytes") << QStringList{u"v=a&b+c%d e"_qs} << QByteArray("v=a%26b%2Bc%25d+e");
    // The break becomes %0D%0A and the = after it %3D, so "w=2" cannot turn into a field of its
    // own.
    QTest::newRow("line break stays in its field") << QStringList{u"v=1\r\nw=2"_qs}
                                                   << QByteArray("v=1%0D%0Aw%3D2");
    QTest::newRow("UTF-8 bytes, upper-case hex") << QStringList{u"n=Ğü"_qs} << QByteArray("n=%C4%9E%C3%BC");
    QTest::newRow("no fields") << QStringList{} << QByteArray();
}

void TestReplyAndEncoding::encodesBody()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, body);
    QCOMPARE(formEncode(fields), body);
}

// Decodes with Qt's own query reader, so a mistake in formEncode cannot be hidden by a matching
// mistake in a decoder written for the test.
void TestReplyAndEncoding::standardDecoderReadsEveryValueBack()
{
    const QString value = u"a=b & c+d 100% \r\nzweite Zeile: Größe, 日本, 🙂 ~!*'();:@$,/?#[]"_qs;
    const QByteArray body = formEncode({u"x=" + value, u"y="_qs});
    QString text = QString::fromLatin1(body);
    // This must come before the decoding: a real plus is still %2B here and is not touched.
    text.replace(u'+', u' '); // QUrlQuery leaves "+" alone; form decoders do not
    const QUrlQuery query(text);
    // Two items show that the & inside the first value did not split it.
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 2);
    QCOMPARE(query.queryItemValue(u"x"_qs, QUrl::FullyDecoded), value);
    QCOMPARE(query.queryItemValue(u"y"_qs, QUrl::FullyDecoded), QString());
}

void TestReplyAndEncoding::splitsLines_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("CR LF, LF and CR") << u"a\r\nb\nc\rd"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // A break ends a line and does not open a new one, so a reply ending in CR LF has no empty
    // last line.
    QTest::newRow("final break adds no line") << u"a\r\n"_qs << QStringList{u"a"_qs};
    QTest::newRow("blank lines count") << u"a\n\n\nb"_qs << QStringList{u"a"_qs, QString(), QString(), u"b"_qs};
    // Only CR followed by LF counts as one break. In the reverse order each stands alone, which
    // leaves an empty line between a and b.
    QTest::newRow("LF CR is two breaks") << u"a\n\rb"_qs << QStringList{u"a"_qs, QString(), u"b"_qs};
}

void TestReplyAndEncoding::splitsLines()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, lines);
    QCOMPARE(splitReplyLines(reply), lines);
}

void TestReplyAndEncoding::tagValue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << u"<version>5.8</version>"_qs << u"version"_qs << u"5.8"_qs;
    // The wanted name is lower-cased but the line is not: "Version" finds <version>, while
    // <VERSION> in the next row is never found.
    QTest::newRow("name lower-cased") << u"<version>5.8</version>"_qs << u"Version"_qs << u"5.8"_qs;
    QTest::newRow("upper-case tags") << u"<VERSION>5.8</VERSION>"_qs << u"version"_qs << QString();
    // The opening tag must be the very start of the line and the closing tag its very end, since
    // nothing is trimmed.
    QTest::newRow("leading space") << u" <version>5.8</version>"_qs << u"version"_qs << QString();
    QTest::newRow("trailing space") << u"<version>5.8</version> "_qs << u"version"_qs << QString();
    // An empty value and a missing tag compare equal here, so a caller cannot tell them apart by
    // comparing the result.
    QTest::newRow("empty value") << u"<url></url>"_qs << u"url"_qs << QString();
    QTest::newRow("other closing tag") << u"<url>x</version>"_qs << u"url"_qs << QString();
    QTest::newRow("inner blanks kept") << u"<important> hi </important>"_qs << u"important"_qs << u" hi "_qs;
    QTest::newRow("empty line") << QString() << u"url"_qs << QString();
    // An empty name gives nothing, although the line would fit the tags built from it.
    QTest::newRow("empty name") << u"<>x</>"_qs << QString() << QString();
}

void TestReplyAndEncoding::tagValue()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(TagValue(line, name), value);
}

// No application object is created; the functions under test work on strings alone.
QTEST_APPLESS_MAIN(TestReplyAndEncoding)
#include "tst_ReplyAndEncoding.moc"
