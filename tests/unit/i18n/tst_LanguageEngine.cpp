/*
 * Checks how LanguageEngine picks a language file from a program's "Languages" folder, reads its
 * "{English text}translation" lines and answers lookups. Each test builds a folder of its own
 * through ProgramFolder, hands its path to an engine together with a function giving the system's
 * language id, calls LoadLanguage and then reads the name, path, list and translations. A stored
 * file name comes first; a blank one sends the engine to LanguageCodes.csv, which maps the id to a
 * file. Whatever fails to load leaves the English texts, with an empty path and name.
 */
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

using Files = QMap<QString, QByteArray>;

// A program folder whose "Languages" folder holds files; "" as content makes a folder.
struct ProgramFolder {
    // The engine is given this folder's path, not that of "Languages", which it finds below it.
    TempFolder temp;
    // With withLanguages false the program folder stays empty, for the case where "Languages"
    // itself does not exist.
    explicit ProgramFolder(const Files &files, bool withLanguages = true)
    {
        if (!withLanguages)
            return;
        QDir(temp.path()).mkdir(QStringLiteral("Languages"));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            // The test is for null, not for empty: QByteArray() makes a folder of that name, while
            // a non-null array of length zero would write an empty file.
            if (it.value().isNull())
                QDir(temp.path()).mkpath(QStringLiteral("Languages/") + it.key());
            else
                temp.write(QStringLiteral("Languages/") + it.key(), it.value());
        }
    }
    QString languages() const { return temp.file(QStringLiteral("Languages")); }
};

// Writes the byte order mark FF FE and then each code unit with its low byte first, so "{"
// (U+007B) becomes 7B 00.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// One entry is enough to tell whether a file was loaded: "Exit" then reads "Beenden", otherwise it
// stays "Exit".
const QByteArray kGerman = "{Exit}Beenden\n";

} // namespace

class TestLanguageEngine : public QObject {
    Q_OBJECT

private slots:
    void translate_data();
    void translate();
    void lookupLanguageEntry_data();
    void lookupLanguageEntry();
    void nothingLoadedGivesEnglish();
    void loadLanguage_data();
    void loadLanguage();
    void unreadableFileStaysEnglish();
    void findLanguageFiles();
    void linksLeadingOutsideAreRefused();
    void textDirection_data();
    void textDirection();
};

// Each row gives a file's raw bytes, the text asked for and the answer. Where no usable entry
// exists the expected answer is the text itself.
void TestLanguageEngine::translate_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("entry") << QByteArray("{About}Über\n") << "About" << "Über";
    QTest::newRow("no entry") << QByteArray("{About}Über\n") << "Exit" << "Exit";
    QTest::newRow("first entry decides")
        << QByteArray("{Exit}Beenden\n{Exit}Schließen\n") << "Exit" << "Beenden";
    // The search ends at the first matching key even when its value is empty; the text is then
    // returned, not the "Beenden" further down.
    QTest::newRow("empty first entry hides a later one")
        << QByteArray("{Exit}\n{Exit}Beenden\n") << "Exit" << "Exit";
    // A key counts only when its brace is the first character of the line.
    QTest::newRow("blank before brace") << QByteArray(" {Exit}Beenden\n") << "Exit" << "Exit";
    QTest::newRow("letter case counts") << QByteArray("{about}Über\n") << "About" << "About";
    QTest::newRow("entry for shorter text") << QByteArray("{About}Über\n") << "About..." << "About...";
    QTest::newRow("entry for longer text") << QByteArray("{About...}Über...\n") << "About" << "About";
    QTest::newRow("trailing blanks kept") << QByteArray("{Save}Speichern  \n") << "Save" << "Speichern  ";
    QTest::newRow("brace inside translation") << QByteArray("{Save}a}b\n") << "Save" << "a}b";
    // The key is the whole text between the braces, so a closing brace inside it does not end it:
    // "a}b" is found and the rest of the line is "c".
    QTest::newRow("brace inside text") << QByteArray("{a}b}c\n") << "a}b" << "c";
    // Lines that do not start with a brace are skipped, even with an entry further along, and the
    // last line counts without a line end.
    QTest::newRow("comment lines ignored")
        << QByteArray("heading {Exit}x\n\n{Exit}Beenden") << "Exit" << "Beenden";
    QTest::newRow("CR LF") << QByteArray("{Save}Speichern\r\n{Exit}Beenden\r\n") << "Save" << "Speichern";
    QTest::newRow("CR only") << QByteArray("{Save}Speichern\r{Exit}Beenden\r") << "Exit" << "Beenden";
    QTest::newRow("UTF-8 mark skipped") << QByteArray("\xEF\xBB\xBF{Exit}Beenden\n") << "Exit" << "Beenden";
    // The language file is taken as UTF-8 whatever its mark says, so no key matches. The code
    // table differs: loadLanguage has a row where UTF-16 is read.
    QTest::newRow("UTF-16 matches nothing")
        << utf16le(QStringLiteral("{Exit}Beenden\r\n{Save}Speichern\r\n")) << "Save" << "Save";
    // The lone byte DC is not valid UTF-8 and turns into U+FFFD. The literal is split because "b"
    // and "e" are hex digits and would otherwise join the escape.
    QTest::newRow("not UTF-8 is not re-read as another code page")
        << QByteArray("{About}\xDC" "ber\n") << "About" << QStringLiteral("\uFFFDber");
    QTest::newRow("quotes in text")
        << QByteArray("{\"Work Time\" resets.}\xE2\x80\x9E" "A\xE2\x80\x9C\n")
        << "\"Work Time\" resets." << QStringLiteral("„A“");
}

// The file is loaded by its stored name, so the language id plays no part. The name must be "Test"
// in every row, which proves the file was loaded even where the text stays English. Translate and
// the function from translator() must give the same answer.
void TestLanguageEngine::translate()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ProgramFolder program({{QStringLiteral("Test.lang.txt"), file}});
    LanguageEngine engine(program.temp.path(), [] { return quint16(1033); });
    engine.LoadLanguage(QStringLiteral("Test.lang.txt"));
    QCOMPARE(engine.CurrentLanguageName(), QStringLiteral("Test"));
    QCOMPARE(engine.Translate(text), expected);
    QCOMPARE(engine.translator()(text), expected);
}

// Covers the plain lookup over lines already split. A missing key returns the key itself.
void TestLanguageEngine::lookupLanguageEntry_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QString key = QStringLiteral("INFO:Translated By");
    QTest::newRow("no lines") << QStringList() << key << key;
    QTest::newRow("missing") << QStringList{"{Exit}Beenden"} << key << key;
    QTest::newRow("names") << QStringList{"x", "{INFO:Translated By}Ana, Bo"} << key << "Ana, Bo";
    // Here an empty value is returned as it is, whereas Translate falls back to the text for an
    // empty entry. A caller can thus tell an empty credit from a missing one.
    QTest::newRow("empty value stays empty") << QStringList{"{INFO:Translated By}", "{INFO:Translated By}Ana"}
                                             << key << QString();
    QTest::newRow("letter case counts") << QStringList{"{info:translated by}Ana"} << key << key;
}

void TestLanguageEngine::lookupLanguageEntry()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(LookupLanguageEntry(key, lines), expected);
}

// An engine that never had LoadLanguage called can still be asked and gives back the English text.
void TestLanguageEngine::nothingLoadedGivesEnglish()
{
    const LanguageEngine engine;
    QCOMPARE(engine.Translate(QStringLiteral("Exit")), QStringLiteral("Exit"));
    QVERIFY(engine.LanguagePath().isEmpty());
}

// The rows follow the order of choice: the stored name first, then the code table for the id 1031.
// uiAsked records whether the engine asked for that id at all, which it does only with a blank
// stored name and a code table present.
void TestLanguageEngine::loadLanguage_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<QString>("exitText");
    QTest::addColumn<bool>("uiAsked");

    const QString de = QStringLiteral("German.lang.txt");
    const QString fr = QStringLiteral("French.lang.txt");
    const QString csv = QStringLiteral("LanguageCodes.csv");
    const QByteArray french = "{Exit}Quitter\n";

    QTest::newRow("stored name") << Files{{de, kGerman}, {fr, french}} << de << "German" << de << "Beenden" << false;
    // A stored file loads even when its name would not be listed, but the language name then stays
    // empty.
    QTest::newRow("stored name outside the listing")
        << Files{{QStringLiteral("Deutsch.txt"), kGerman}} << "Deutsch.txt" << "" << "Deutsch.txt"
        << "Beenden" << false;
    // A stored name ends the choice even when its file is missing: the table would lead to German,
    // yet the texts stay English and the id is not asked for.
    QTest::newRow("stored English with no such file wins over code table")
        << Files{{de, kGerman}, {csv, "1031,German.lang.txt\n"}} << "English.lang.txt" << "" << ""
        << "Exit" << false;
    // Blanks alone count as no stored name. The table's file name is trimmed and matched without
    // regard to letter case, and the path carries the spelling on disk.
    QTest::newRow("code table, other letter case")
        << Files{{de, kGerman}, {csv, "1031, german.LANG.txt \r\n"}} << " \t" << "German" << de
        << "Beenden" << true;
    // The line without a comma is passed over, and 10310 is no match for 1031 because whole ids
    // are compared. " 1031 " matches once trimmed, so French wins over the later German line.
    QTest::newRow("code table, first matching line decides")
        << Files{{de, kGerman}, {fr, french}, {csv, "no comma here\n10310,x\n 1031 ,French.lang.txt\n1031,German.lang.txt\n"}}
        << "" << "French" << fr << "Quitter" << true;
    QTest::newRow("code table in UTF-16")
        << Files{{de, kGerman}, {csv, utf16le(QStringLiteral("1031,German.lang.txt\r\n"))}} << "" << "German"
        << de << "Beenden" << true;
    QTest::newRow("code table without the id")
        << Files{{de, kGerman}, {csv, "1036,French.lang.txt\n"}} << "" << "" << "" << "Exit" << true;
    // A table line whose file is missing gives English; the engine does not go on to another file
    // in the folder.
    QTest::newRow("code table naming a missing file")
        << Files{{de, kGerman}, {csv, "1031,Deutsch.lang.txt\n"}} << "" << "" << "" << "Exit" << true;
    QTest::newRow("no code table") << Files{{de, kGerman}} << "" << "" << "" << "Exit" << false;
    // The file is found and loaded in spite of its upper-case suffix, but the name stays empty
    // because ".LANG.TXT" is not cut off as ".lang.txt" is.
    QTest::newRow("upper-case suffix loads with an empty name")
        << Files{{QStringLiteral("GERMAN.LANG.TXT"), kGerman}, {csv, "1031,German.lang.txt\n"}} << ""
        << "" << "GERMAN.LANG.TXT" << "Beenden" << true;
    QTest::newRow("stored name missing") << Files{{de, kGerman}} << "Dutch.lang.txt" << "" << "" << "Exit" << false;
    QTest::newRow("stored name is a folder")
        << Files{{QStringLiteral("Odd.lang.txt"), QByteArray()}} << "Odd.lang.txt" << "" << "" << "Exit" << false;
    // This path leads back to a file that does exist in the folder, and it is still not loaded.
    QTest::newRow("stored name leaving the folder")
        << Files{{de, kGerman}} << "../Languages/German.lang.txt" << "" << "" << "Exit" << false;
}

void TestLanguageEngine::loadLanguage()
{
    QFETCH(Files, files);
    QFETCH(QString, stored);
    QFETCH(QString, expectedName);
    QFETCH(QString, expectedFile);
    QFETCH(QString, exitText);
    QFETCH(bool, uiAsked);

    ProgramFolder program(files);
    bool asked = false;
    // The function sets the flag by reference, so the row can tell whether the id was asked for
    // during LoadLanguage.
    LanguageEngine engine(program.temp.path(), [&asked] {
        asked = true;
        return quint16(1031);
    });
    engine.LoadLanguage(stored);

    QCOMPARE(engine.LanguageFolder(), program.languages());
    QCOMPARE(engine.CurrentLanguageName(), expectedName);
    QCOMPARE(engine.LanguagePath(),
             expectedFile.isEmpty() ? QString() : program.languages() + u'/' + expectedFile);
    QCOMPARE(engine.Translate(QStringLiteral("Exit")), exitText);
    QCOMPARE(asked, uiAsked);
    if (expectedFile.isEmpty())
        QVERIFY(engine.LanguageLines().isEmpty());
}

// A file that exists but cannot be read must leave the engine as if nothing were loaded, with a
// warning unless the caller asks for silence.
void TestLanguageEngine::unreadableFileStaysEnglish()
{
    ProgramFolder program({{QStringLiteral("Old.lang.txt"), kGerman}, {QStringLiteral("Broken.lang.txt"), kGerman}});
    // Too large to be read, whoever runs the test (sparse: nothing is written).
    QVERIFY(QFile::resize(program.languages() + QStringLiteral("/Broken.lang.txt"), 17 * 1024 * 1024));
    LanguageEngine engine(program.temp.path(), [] { return quint16(1031); });

    // Must be set before the load: it swallows the one expected warning, and the test fails if
    // that warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Broken\\.lang\\.txt.*English")));
    engine.LoadLanguage(QStringLiteral("Broken.lang.txt"));

    QVERIFY(engine.LanguagePath().isEmpty());
    QVERIFY(engine.CurrentLanguageName().isEmpty());
    QCOMPARE(engine.Translate(QStringLiteral("Exit")), QStringLiteral("Exit"));
    // The dialog still offers every file.
    QCOMPARE(engine.LanguageFileList(), (QStringList{"Broken.lang.txt", "Old.lang.txt"}));

    // An early, quiet load says nothing: the run's own load has told already.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    LanguageEngine early(program.temp.path(), [] { return quint16(1031); });
    // The second argument turns the warning off. The pattern "." set above matches any warning
    // with text in it, so a single message would fail the test.
    early.LoadLanguage(QStringLiteral("Broken.lang.txt"), false);
    QVERIFY(early.LanguagePath().isEmpty());
}

void TestLanguageEngine::findLanguageFiles()
{
    ProgramFolder missing({}, false);
    // No id function is needed in this test: without a code table the engine does not ask for the
    // id.
    LanguageEngine none(missing.temp.path(), {});
    none.LoadLanguage(QString());
    QVERIFY(none.LanguageFileList().isEmpty());

    ProgramFolder program({
        {QStringLiteral("German.lang.txt"), kGerman},
        {QStringLiteral("French.LANG.TXT"), kGerman},
        {QStringLiteral("Klingonlang.txt"), kGerman},
        {QStringLiteral(".hidden.lang.txt"), kGerman},
        {QStringLiteral("German.lang.txt.bak"), kGerman},
        {QStringLiteral("notes.txt"), kGerman},
        {QStringLiteral("Folder.lang.txt"), QByteArray()},
    });
    LanguageEngine engine(program.temp.path(), {});
    engine.LoadLanguage(QString());
    // Listed are files whose names end in "lang.txt" in any letter case, hidden ones included and
    // even without a dot before "lang". The .bak file, notes.txt and the folder are left out. The
    // expected list is in sorted order.
    QCOMPARE(engine.LanguageFileList(),
             (QStringList{".hidden.lang.txt", "French.LANG.TXT", "German.lang.txt", "Klingonlang.txt"}));

    // Appends rather than replaces.
    engine.FindLanguageFiles(program.languages());
    // The four names from LoadLanguage are still there and the same four are added, so a second
    // call on one folder leaves duplicates.
    QCOMPARE(engine.LanguageFileList().size(), 8);
}

// A link inside "Languages" must not make the engine read a file from elsewhere, whether its
// target is written as an absolute or a relative path.
void TestLanguageEngine::linksLeadingOutsideAreRefused()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes shell shortcuts on Windows, which open as the plain files they are");
#endif
    ProgramFolder program({{QStringLiteral("German.lang.txt"), kGerman}});
    TempFolder outside;
    outside.write(QStringLiteral("Secret.lang.txt"), "{Exit}leaked\n");
    const QString languages = program.languages();
    QVERIFY(QFile::link(outside.file(QStringLiteral("Secret.lang.txt")), languages + u"/Outside.lang.txt"_qs));
    // A relative target counts from the folder holding the link: the first ".." leaves
    // "Languages", the second the program folder. This reaches the file only if both temporary
    // folders have the same parent.
    QVERIFY(QFile::link(u"../../"_qs + QFileInfo(outside.path()).fileName() + u"/Secret.lang.txt"_qs,
                        languages + u"/Relative.lang.txt"_qs));
    QVERIFY(QFile::link(u"German.lang.txt"_qs, languages + u"/Inside.lang.txt"_qs));

    LanguageEngine engine(program.temp.path(), [] { return quint16(1031); });
    for (const QString &name : {u"Outside.lang.txt"_qs, u"Relative.lang.txt"_qs}) {
        engine.LoadLanguage(name);
        QVERIFY2(engine.LanguagePath().isEmpty(), qPrintable(name));
        QCOMPARE(engine.Translate(QStringLiteral("Exit")), QStringLiteral("Exit"));
    }
    // The refused links are missing from the list as well, so the dialog cannot offer them.
    QCOMPARE(engine.LanguageFileList(), (QStringList{"German.lang.txt", "Inside.lang.txt"}));

    // A link to a file of the folder itself is one of its files.
    engine.LoadLanguage(QStringLiteral("Inside.lang.txt"));
    QCOMPARE(engine.Translate(QStringLiteral("Exit")), QStringLiteral("Beenden"));
}

void TestLanguageEngine::textDirection_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("codeTable");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("nothing loaded") << QString() << QByteArray() << Qt::LeftToRight;
    QTest::newRow("German") << "German.lang.txt" << QByteArray("1031,German.lang.txt\n") << Qt::LeftToRight;
    // "Ivrit" is not relied on as a name here; the table ties the file to id 1037, and that gives
    // right to left.
    QTest::newRow("Hebrew by its code") << "Ivrit.lang.txt" << QByteArray("1037,Ivrit.lang.txt\n") << Qt::RightToLeft;
    // No code is available for this file, so the name decides, and the "(Egypt)" after it does not
    // get in the way.
    QTest::newRow("Arabic by its name") << "Arabic (Egypt).lang.txt" << QByteArray() << Qt::RightToLeft;
    QTest::newRow("unknown name") << "Elvish.lang.txt" << QByteArray() << Qt::LeftToRight;
}

void TestLanguageEngine::textDirection()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, codeTable);
    // A null code table makes ProgramFolder create a folder called LanguageCodes.csv, so those
    // rows have no table to read.
    Files files{{QStringLiteral("LanguageCodes.csv"), codeTable}};
    if (!file.isEmpty())
        files.insert(file, "{Exit}x\n");
    ProgramFolder program(files);
    // The system's id is 1033 in every row, so a right-to-left result must come from the loaded
    // file and not from the system's language.
    LanguageEngine engine(program.temp.path(), [] { return quint16(1033); });
    // Without a file the stored name points to one that does not exist, which leaves nothing
    // loaded and expects left to right.
    engine.LoadLanguage(file.isEmpty() ? QStringLiteral("English.lang.txt") : file);
    QTEST(engine.TextDirection(), "direction");
}

QTEST_GUILESS_MAIN(TestLanguageEngine)
#include "tst_LanguageEngine.moc"
