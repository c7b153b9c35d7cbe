/*
 * Checks the helpers behind the language dialog: the items it lists, the item selected at first,
 * and the translators shown for a language. Item names come from file names by cutting at
 * ".lang.txt", and English is added without needing a file. The translator names are read from
 * real files in a temporary folder.
 */
#include "i18n/LanguageChoice.h"
#include "support/TempFolder.h"

#include <QtTest>

class TestLanguageChoice : public QObject {
    Q_OBJECT

private slots:
    void items_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("no files") << QStringList() << QStringList{"English"};
        QTest::newRow("sorted without case")
            << QStringList{"turkish.lang.txt", "German.lang.txt", "French.lang.txt"}
            << QStringList{"English", "French", "German", "turkish"};
        // The built-in English stays next to one that comes from a file, so the name appears
        // twice.
        QTest::newRow("a file for English") << QStringList{"English.lang.txt"} << QStringList{"English", "English"};
        // Without the exact, lower-case ".lang.txt" there is nothing to cut at, and the item is an
        // empty name.
        QTest::newRow("no dot before lang") << QStringList{"xlang.txt"} << QStringList{"", "English"};
        QTest::newRow("upper-case suffix") << QStringList{"Dutch.LANG.TXT"} << QStringList{"", "English"};
        QTest::newRow("first suffix decides") << QStringList{"A.lang.txt.lang.txt"} << QStringList{"A", "English"};
    }
    void items()
    {
        QFETCH(QStringList, files);
        QTEST(LanguageChoice::languageItems(files), "items");
    }

    void initialItem_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("index");
        QTest::newRow("loaded language") << "German" << true << 2;
        // With nothing loaded, English at index 1 is chosen, although the empty name would match
        // index 0.
        QTest::newRow("nothing loaded") << "" << false << 1;
        // A file without ".lang.txt" loads with an empty name and selects the empty item.
        QTest::newRow("loaded, empty name") << "" << true << 0;
        QTest::newRow("no match") << "Klingon" << true << 1;
    }
    void initialItem()
    {
        QFETCH(QString, current);
        QFETCH(bool, loaded);
        const QStringList items{"", "English", "German"};
        QTEST(LanguageChoice::initialItem(items, current, loaded), "index");
    }

    void translatorLines_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("three with blanks") << " Ana ,Bo,  Cem Y. " << QStringList{"Ana", "Bo", "Cem Y."};
        QTest::newRow("one") << "Quarnix" << QStringList{"Quarnix"};
        // Empty pieces keep their line, even after the last comma; just a wholly empty text gives
        // no lines.
        QTest::newRow("empty pieces") << "A,,B," << QStringList{"A", "", "B", ""};
        QTest::newRow("nothing") << "" << QStringList();
    }
    void translatorLines()
    {
        QFETCH(QString, names);
        QTEST(LanguageChoice::translatorLines(names), "lines");
    }

    void translatorNames()
    {
        TempFolder folder;
        // The byte order mark before the first brace must not hide the entry, nor the CR end up in
        // the names.
        folder.write(QStringLiteral("German.lang.txt"), "\xEF\xBB\xBF{INFO:Translated By}Ana, Bo\r\n");
        folder.write(QStringLiteral("French.lang.txt"), "{Exit}Quitter\r\n");
        QCOMPARE(LanguageChoice::translatorNames(QStringLiteral("English"), folder.path()), QStringLiteral("Quarnix"));
        QCOMPARE(LanguageChoice::translatorNames(QStringLiteral("German"), folder.path()), QStringLiteral("Ana, Bo"));
        // A file without the entry gives back the key itself, while a missing file gives an empty
        // text.
        QCOMPARE(LanguageChoice::translatorNames(QStringLiteral("French"), folder.path()),
                 QStringLiteral("INFO:Translated By"));
        QCOMPARE(LanguageChoice::translatorNames(QStringLiteral("Gone"), folder.path()), QString());
    }
};

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "tst_LanguageChoice.moc"
