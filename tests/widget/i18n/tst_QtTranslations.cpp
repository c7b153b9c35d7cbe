// Qt's own texts (standard buttons) follow the chosen language file.
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/QtTranslations.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Each test goes the same way: the engine loads a language file, its locale name goes to
// installQtTranslations, and texts that belong to Qt itself are read back. Installed translators
// act on the whole application, so cleanup() takes them away between cases.
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void germanChosenGivesGermanButtons()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translations are not installed");
        TempFolder program;
        // The folder has to exist first, because QFile::copy does not create missing folders.
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Languages")));
        QVERIFY(QFile::copy(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/Languages/LanguageCodes.csv"),
                            program.file(QStringLiteral("Languages/LanguageCodes.csv"))));
        program.write(QStringLiteral("Languages/German.lang.txt"), "{Exit}Beenden\r\n");
        LanguageEngine engine(program.path(), {});
        engine.LoadLanguage(QStringLiteral("German.lang.txt"));

        // Installed before the message box is built, so that its buttons are created with the
        // translated texts.
        QVERIFY(installQtTranslations(engine.LocaleName()));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tolvane"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        // The ampersand is part of the expected text, since Qt's translations carry the mnemonic
        // too.
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    }

    // Every shipped language finds Qt's own translations where they are installed
    // (the "qtbase" catalogue, or the older all-in-one "qt" one).
    void everyShippedLanguageTranslatesQt_data()
    {
        QTest::addColumn<QString>("file");
        const QString folder = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/Languages");
        for (const QString &file : listLanguageFiles(folder))
            QTest::newRow(qPrintable(file)) << file;
    }

    void everyShippedLanguageTranslatesQt()
    {
        QFETCH(QString, file);
        const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(qtFolder + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's translations are not installed");
        LanguageEngine engine(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources"), {});
        engine.LoadLanguage(file);
        // An empty name would turn the patterns below into "qtbase_*.qm" and "qt_*.qm", which
        // match the catalogues of any language.
        QVERIFY(!engine.LocaleName().isEmpty());
        // Keeps the part before the underscore: "pt_BR" gives "pt", and the pattern
        // "qtbase_pt*.qm" then finds regional catalogues as well.
        const QString language = engine.LocaleName().section(u'_', 0, 0);
        const QStringList catalogues = QDir(qtFolder).entryList(
            {QStringLiteral("qtbase_%1*.qm").arg(language), QStringLiteral("qt_%1*.qm").arg(language)});
        // Skips only when Qt has no catalogue at all for the language; with one present, the
        // installation has to succeed.
        if (catalogues.isEmpty())
            QSKIP("Qt ships no translations for this language");

        QVERIFY2(installQtTranslations(engine.LocaleName()), qPrintable(engine.LocaleName()));
        // The file and colour pickers' own texts.
        QVERIFY(QCoreApplication::translate("QFileDialog", "&Open") != QStringLiteral("&Open"));
        // translate() returns the source text when no translator knows it, so a different text
        // proves that a translation was found.
        QVERIFY(QCoreApplication::translate("QColorDialog", "&Basic colors") != QStringLiteral("&Basic colors"));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tolvane"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        // Applies to the next check only, which is the button text below. An expected failure that
        // passes counts as a failure, so this shows when Qt gains the missing texts.
        if (!catalogues.join(u' ').contains(QStringLiteral("qtbase_")))
            QEXPECT_FAIL("", "Qt has this language only in its older catalogue, without the standard buttons", Continue);
        // The first argument names a data row, so this holds for that language file alone.
        QEXPECT_FAIL("Slovak.lang.txt", "Qt's Slovak catalogue leaves the standard buttons untranslated", Continue);
        QVERIFY2(box.button(QMessageBox::Yes)->text() != QStringLiteral("&Yes"), qPrintable(engine.LocaleName()));
    }

    // Qt Test calls this after each test and each data row. It finds the translators that are
    // children of the application object; one left behind would translate the texts of the next
    // case.
    void cleanup()
    {
        // Each case starts from Qt's English texts.
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void nothingToLoadLeavesQtEnglish()
    {
        // Both an empty locale name and one without a catalogue have to be reported as false.
        QVERIFY(!installQtTranslations(QString()));
        QVERIFY(!installQtTranslations(QStringLiteral("xx_XX")));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_QtTranslations.moc"
