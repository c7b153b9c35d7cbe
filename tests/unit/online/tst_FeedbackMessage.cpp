/*
 * Tests the text side of sending feedback: composing the message, checking the e-mail address,
 * building the form fields, judging the server's reply and trimming text that is too long. Each
 * check calls a function in FeedbackMessage with plain values, so no window or network takes part
 * and the slots can run in any order. Apart from the field list, each test takes its rows from the
 * _data slot of the same name.
 */
#include "online/FeedbackMessage.h"

#include <QTest>

using FeedbackMessage::Choice;

class TestFeedbackMessage : public QObject {
    Q_OBJECT

private slots:
    void feedbackText_data()
    {
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("likeCaption");
        QTest::addColumn<QString>("dislikeCaption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString like = QStringLiteral("I like it!");
        const QString dislike = QStringLiteral("I dislike it!");
        QTest::newRow("nothing to send") << Choice::None << like << dislike << "" << "";
        // Blanks, tabs and line breaks alone count as no message, so there is nothing to send.
        QTest::newRow("blanks only") << Choice::None << like << dislike << " \r\n\t " << "";
        QTest::newRow("message only") << Choice::None << like << dislike << "hello" << "hello";
        // The choice line ends in a carriage return even when no message follows it.
        QTest::newRow("like, no message") << Choice::Like << like << dislike << "" << "I like it!\r";
        QTest::newRow("dislike, no message") << Choice::Dislike << like << dislike << "  " << "I dislike it!\r";
        QTest::newRow("like with message") << Choice::Like << like << dislike << "nice" << "I like it!\rnice";
        // The English sentence comes first whatever the language, and a caption that differs from
        // it is added in brackets. With the English caption the bracket is left out, as in the
        // rows above.
        QTest::newRow("translated like") << Choice::Like << "Gefällt mir!" << "Gefällt mir nicht!" << ""
                                         << "I like it! (Gefällt mir!)\r";
        QTest::newRow("translated dislike") << Choice::Dislike << "Gefällt mir!" << "Gefällt mir nicht!" << "x"
                                            << "I dislike it! (Gefällt mir nicht!)\rx";
        // Outer blanks and breaks go. Inside, a lone LF, a CR LF pair and a lone CR each become
        // one CR LF, so an existing pair must not be doubled.
        QTest::newRow("breaks trimmed outside, CR LF inside")
            << Choice::None << like << dislike << "\n\n  one\ntwo\r\nthree\rfour \n" << "one\r\ntwo\r\nthree\r\nfour";
        // Characters with a meaning in a form body stay as typed at this stage; escaping them here
        // would change the text.
        QTest::newRow("form characters kept") << Choice::None << like << dislike << "a&b=c%d+e" << "a&b=c%d+e";
    }

    void feedbackText()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, likeCaption);
        QFETCH(QString, dislikeCaption);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(FeedbackMessage::feedbackText(choice, likeCaption, dislikeCaption, message), expected);
    }

    void email_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "user@example.com" << true;
        QTest::newRow("plus, dot, underscore") << "first.last+tag_x@mail-host.example.org" << true;
        QTest::newRow("short") << "a@b.c" << true;
        // The part after the @ needs a dot, so a bare host name is refused even though it may work
        // on a local network.
        QTest::newRow("no dot after @") << "user@localhost" << false;
        QTest::newRow("ends in dot") << "user@example.com." << false;
        QTest::newRow("ends in hyphen") << "user@example.com-" << false;
        QTest::newRow("no @") << "user.example.com" << false;
        QTest::newRow("two @") << "a@b@c.d" << false;
        QTest::newRow("blank inside") << "us er@example.com" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("non-ASCII") << "jürgen@example.de" << false;
        QTest::newRow("upper case") << "User@Example.COM" << true;
        // A pattern that ends in $ would accept this one, because $ also matches just before a
        // final line break.
        QTest::newRow("final line break") << "user@example.com\n" << false;
    }

    void email()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(FeedbackMessage::IsValidEmail(address), valid);
    }

    void fieldsInOrderWithoutEmptyEmail()
    {
        // The order is fixed, and a null address leaves out the email entry instead of sending it
        // empty. The value a=b keeps its own equals sign, so only the first one in an entry
        // separates name from value.
        QCOMPARE(FeedbackMessage::fields(QStringLiteral("Q - T"), QStringLiteral("5.7"), QStringLiteral("a=b"),
                                         QString()),
                 (QStringList{"cmd=feedback", "appname=Q - T", "version=5.7", "feedback=a=b"}));
        QCOMPARE(FeedbackMessage::fields(QStringLiteral("Q - T"), QStringLiteral("5.7"), QStringLiteral("x"),
                                         QStringLiteral("u@e.com")),
                 (QStringList{"cmd=feedback", "appname=Q - T", "version=5.7", "feedback=x", "email=u@e.com"}));
    }

    void reply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("OK and a line break") << "OK\r\n" << true;
        // Blanks around the answer are ignored, but what remains must be exactly OK in capitals,
        // which is why "ok" and "OK\nmore" fail below.
        QTest::newRow("blanks around") << "  OK \n" << true;
        QTest::newRow("empty lines before") << "\n\nOK" << true;
        QTest::newRow("lower case") << "ok" << false;
        QTest::newRow("second line") << "OK\nmore" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("error page") << "<html>500</html>" << false;
    }

    void reply()
    {
        QFETCH(QString, reply);
        QFETCH(bool, accepted);
        QCOMPARE(FeedbackMessage::isAccepted(reply), accepted);
    }

    void excessCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("cursor");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QString>("kept");
        const QString smile = QStringLiteral("\U0001F642"); // two UTF-16 units
        const QString accented = QStringLiteral("e\u0301");  // e and a combining acute
        QTest::newRow("fits") << "abc" << qsizetype(3) << qsizetype(3) << "abc";
        QTest::newRow("typed at the end") << "abcd" << qsizetype(4) << qsizetype(3) << "abc";
        // The excess is taken from just before the cursor, where the paste ended: 6 units with a
        // limit of 4 are 2 too many, so units 2 and 3 go and the older text on both sides stays.
        QTest::newRow("pasted in the middle") << "abXYcd" << qsizetype(4) << qsizetype(4) << "abcd";
        // 3 + 6 * 2 = 15 units, 5 over the limit. A cut from 10 would halve the fourth emoji,
        // which starts at 9, so it begins at 9 and leaves 9 units, one below the limit.
        QTest::newRow("emoji count two units each") << QString(3, u'x') + smile.repeated(6) << qsizetype(15)
                                                     << qsizetype(10) << QString(3, u'x') + smile.repeated(3);
        QTest::newRow("no emoji split at the cut") << u"a"_qs + smile.repeated(3) << qsizetype(7) << qsizetype(4)
                                                    << u"a"_qs + smile;
        // The cursor at 3 lies between the two halves of the emoji. Removing units 1 and 2 would
        // leave half of it, so the cut runs on to 4 and only "a" is left.
        QTest::newRow("no emoji split after the cursor") << u"ab"_qs + smile << qsizetype(3) << qsizetype(2)
                                                          << u"a"_qs;
        // Only surrogate pairs are kept whole. A combining mark may be cut from its letter, so the
        // last e loses its accent.
        QTest::newRow("combining marks count as units") << accented.repeated(3) << qsizetype(6) << qsizetype(5)
                                                         << accented.repeated(2) + u'e';
        // Two units are too many but only one stands before the cursor, so the cut moves to the
        // end of the text and removes "ef".
        QTest::newRow("cursor too near the start cuts the end") << "abcdef" << qsizetype(1) << qsizetype(4) << "abcd";
    }

    void excessCut()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, cursor);
        QFETCH(qsizetype, limit);
        QFETCH(QString, kept);
        const auto cut = FeedbackMessage::excessCut(text, cursor, limit);
        // A reversed range would hand remove() a negative length below.
        QVERIFY(cut.from <= cut.to);
        QCOMPARE(QString(text).remove(cut.from, cut.to - cut.from), kept);
    }
};

QTEST_GUILESS_MAIN(TestFeedbackMessage)
#include "tst_FeedbackMessage.moc"
