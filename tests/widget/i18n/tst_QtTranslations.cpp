// Qt's own texts (standard buttons) follow the chosen language file.
#include "i18n/LanguageEngine.h"
#include "i18n/QtTranslations.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void germanChosenGivesGermanButtons()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translations are not installed");
        TempFolder program;
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("Languages")));
        QVERIFY(QFile::copy(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources/Languages/LanguageCodes.csv"),
                            program.file(QStringLiteral("Languages/LanguageCodes.csv"))));
        program.write(QStringLiteral("Languages/German.lang.txt"), "{Exit}Beenden\r\n");
        LanguageEngine engine(program.path(), {});
        engine.LoadLanguage(QStringLiteral("German.lang.txt"));

        QVERIFY(installQtTranslations(engine.LocaleName()));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tolvane"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
    }

    void nothingToLoadLeavesQtEnglish()
    {
        QVERIFY(!installQtTranslations(QString()));
        QVERIFY(!installQtTranslations(QStringLiteral("xx_XX")));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_QtTranslations.moc"
