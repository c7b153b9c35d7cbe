// Alt+letters given to a window's captions at run time: distinct per window, the
// translator's own kept, and bracketed Latin letters where the script is typed
// through an input method.
#include "ui/Mnemonics.h"

#include <QTest>

// Table-driven: a row of distinctLetters holds the captions of one window in their order and the
// same captions as they should come back, and a row of shownText takes one marked caption apart
// again.
class TestMnemonics : public QObject {
    Q_OBJECT

private slots:
    void distinctLetters_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("word starts first") << QStringList{u"Save"_qs, u"Cancel"_qs, u"Reset to Defaults"_qs}
                                           << QStringList{u"&Save"_qs, u"&Cancel"_qs, u"&Reset to Defaults"_qs};
        // Start takes S. Sound has no other word, so it falls back to its next letter, o. Stay on
        // Top finds S and O taken at its word starts and gets T, and Show Window gets W. Word
        // starts are tried before letters inside a word.
        QTest::newRow("taken initial: next word, then any letter")
            << QStringList{u"Start Working"_qs, u"Sound"_qs, u"Stay on Top"_qs, u"Show Window"_qs}
            << QStringList{u"&Start Working"_qs, u"S&ound"_qs, u"Stay on &Top"_qs, u"Show &Window"_qs};
        // S is taken by Save whatever its case, so the second word supplies the a.
        QTest::newRow("case does not make a new letter") << QStringList{u"Save"_qs, u"save as"_qs}
                                                         << QStringList{u"&Save"_qs, u"save &as"_qs};
        QTest::newRow("digits at a word start count") << QStringList{u"30 Minutes"_qs, u"1 Hour"_qs, u"2 Hours"_qs}
                                                      << QStringList{u"&30 Minutes"_qs, u"&1 Hour"_qs, u"&2 Hours"_qs};
        // The b inside Abbrechen is reserved by the translator's mark, so Beenden cannot use its
        // initial and moves on to e.
        QTest::newRow("translator's own & kept, its letter skipped")
            << QStringList{u"Speichern"_qs, u"Ab&brechen"_qs, u"Beenden"_qs}
            << QStringList{u"&Speichern"_qs, u"Ab&brechen"_qs, u"B&eenden"_qs};
        // Existing marks have to be collected from the whole list before any letter is given out.
        // Handled strictly in order, Open would take O and clash with Options.
        QTest::newRow("own & later in the list still reserves its letter")
            << QStringList{u"Open"_qs, u"&Options"_qs} << QStringList{u"O&pen"_qs, u"&Options"_qs};
        QTest::newRow("a literal && is not a mnemonic") << QStringList{u"Tom && Jerry"_qs}
                                                        << QStringList{u"&Tom && Jerry"_qs};
        // B is free, yet it stands directly behind the literal ampersand, so the caption stays
        // without a mnemonic.
        QTest::newRow("letter after && is not used") << QStringList{u"A"_qs, u"&&B"_qs}
                                                     << QStringList{u"&A"_qs, u"&&B"_qs};
        // A digit counts only in a caption that also has letters: 30 Minutes above is marked at
        // its 3, while a bare 5 is not.
        QTest::newRow("no letter: a countdown digit stays") << QStringList{u"5"_qs, u""_qs, u"…"_qs}
                                                            << QStringList{u"5"_qs, u""_qs, u"…"_qs};
        // The first two captions use up A and B, and the third has nothing else to offer. It comes
        // back as it was instead of sharing a letter.
        QTest::newRow("all letters taken: unchanged") << QStringList{u"Ab"_qs, u"Ba"_qs, u"ab"_qs}
                                                      << QStringList{u"&Ab"_qs, u"&Ba"_qs, u"ab"_qs};
        QTest::newRow("Cyrillic and Arabic take their own letters")
            << QStringList{u"Сохранить"_qs, u"Отмена"_qs, u"حفظ"_qs}
            << QStringList{u"&Сохранить"_qs, u"&Отмена"_qs, u"&حفظ"_qs};
        // The letters run from A upwards in list order and have nothing to do with the caption's
        // sound. Trailing dots or a full-width colon stay at the very end, behind the bracket.
        QTest::newRow("CJK: bracketed Latin letter before the ellipsis or colon")
            << QStringList{u"保存"_qs, u"設定..."_qs, u"作業時間："_qs, u"취소"_qs}
            << QStringList{u"保存(&A)"_qs, u"設定(&B)..."_qs, u"作業時間(&C)："_qs, u"취소(&D)"_qs};
        // OK uses only O, so the Japanese caption gets the first free letter, A. Abc comes later
        // in the list and has to take b.
        QTest::newRow("CJK skips letters Latin texts took") << QStringList{u"OK"_qs, u"キャンセル"_qs, u"Abc"_qs}
                                                            << QStringList{u"&OK"_qs, u"キャンセル(&A)"_qs, u"A&bc"_qs};
        {
            // More CJK controls than letters: the rest take digits.
            QStringList texts(27, u"保存"_qs);
            QStringList expected;
            for (char16_t c = u'A'; c <= u'Z'; ++c)
                expected << u"保存(&"_qs + QChar(c) + u')';
            // The 26 letters serve the first 26 captions, so the 27th starts on the digits with 1.
            expected << u"保存(&1)"_qs;
            QTest::newRow("CJK past Z: digits") << texts << expected;
        }
        // One run of Japanese text is enough for the bracketed form, although the T of the first
        // word is free.
        QTest::newRow("mixed Latin and Japanese: bracketed") << QStringList{u"Tolvane について"_qs}
                                                             << QStringList{u"Tolvane について(&A)"_qs};
        // What follows the tab is the shortcut text. Its letters are not candidates, so a caption
        // with nothing before the tab stays unmarked.
        QTest::newRow("menu shortcut after a tab untouched") << QStringList{u"\tCtrl+Q"_qs, u"Quit\tCtrl+Q"_qs}
                                                             << QStringList{u"\tCtrl+Q"_qs, u"&Quit\tCtrl+Q"_qs};
    }
    void distinctLetters()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        const QStringList marked = withMnemonics(texts);
        // Comparing the whole list also checks that captions keep their order and that those
        // without a free letter are still there.
        QCOMPARE(marked, expected);
        // Once given, nothing changes when the window asks again.
        QCOMPARE(withMnemonics(marked), marked);
    }

    // A null QChar in the last column means that the text has no mnemonic.
    void shownText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QChar>("mnemonic");
        QTest::newRow("plain") << u"Save"_qs << u"Save"_qs << QChar();
        QTest::newRow("marked") << u"Sa&ve"_qs << u"Save"_qs << QChar(u'v');
        QTest::newRow("literal ampersand") << u"A && B"_qs << u"A & B"_qs << QChar();
        // Only the ampersand disappears; the brackets and their letter remain part of the shown
        // text.
        QTest::newRow("bracketed") << u"保存(&A)"_qs << u"保存(A)"_qs << QChar(u'A');
        // With no character behind it the ampersand marks nothing, so it is shown as it stands.
        QTest::newRow("trailing &") << u"A&"_qs << u"A&"_qs << QChar();
    }
    void shownText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QChar, mnemonic);
        QCOMPARE(withoutMnemonic(text), shown);
        QCOMPARE(mnemonicOf(text), mnemonic);
    }
};

QTEST_APPLESS_MAIN(TestMnemonics)
#include "tst_Mnemonics.moc"
