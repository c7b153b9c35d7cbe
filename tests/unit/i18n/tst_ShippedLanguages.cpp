#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/Vocabulary.h"
#include "platform/UiLanguage.h"

#include <QDir>
#include <QSet>
#include <QtTest>

// The language files and code table that ship with the program.
class TestShippedLanguages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void codeTableChoosesTheFile_data();
    void codeTableChoosesTheFile();
    void codeTableNamesShippedFiles();

private:
    QString m_folder;
};

void TestShippedLanguages::initTestCase()
{
    const QString source = qEnvironmentVariable("TOLVANE_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "TOLVANE_SOURCE_DIR is not set");
    m_folder = source + QStringLiteral("/resources/Languages");
    QVERIFY(QDir(m_folder).exists());
}

void TestShippedLanguages::everyTextTranslated_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = listLanguageFiles(m_folder);
    QVERIFY(files.size() >= 4);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestShippedLanguages::everyTextTranslated()
{
    QFETCH(QString, file);
    QVERIFY(file.endsWith(QStringLiteral(".lang.txt")));
    const QStringList lines = readLanguageFile(m_folder + u'/' + file);

    for (const QString &line : lines)
        QVERIFY2(!line.contains(QChar::ReplacementCharacter), qPrintable(QStringLiteral("not UTF-8: ") + line));

    const QString translators = LookupLanguageEntry(QStringLiteral("INFO:Translated By"), lines);
    QVERIFY2(translators.contains(QStringLiteral("Tolvane")), qPrintable(translators));

    for (const QString &text : translatableTexts()) {
        const QString *line = findLanguageEntry(text, lines);
        QVERIFY2(line, qPrintable(QStringLiteral("no entry for: ") + text));
        QVERIFY2(!languageEntryValue(text, *line).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("empty entry for: ") + text));
        // A lost placeholder would drop the number or time the text exists for.
        if (text.contains(QStringLiteral("%1")))
            QVERIFY2(languageEntryValue(text, *line).contains(QStringLiteral("%1")),
                     qPrintable(QStringLiteral("placeholder lost in: ") + *line));
    }

    // Every entry must be for a real text (a typo in a key is never used) and appear
    // once (a second one would never be used either).
    QSet<QString> known(translatableTexts().cbegin(), translatableTexts().cend());
    known.insert(QStringLiteral("INFO:Translated By"));
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (!line.startsWith(u'{'))
            continue;
        const QString key = line.mid(1, line.indexOf(u'}') - 1);
        QVERIFY2(known.contains(key), qPrintable(QStringLiteral("unknown text: ") + key));
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("twice: ") + key));
        seen.insert(key);
    }
}

void TestShippedLanguages::codeTableChoosesTheFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    const QString de = QStringLiteral("German.lang.txt");
    const QString fr = QStringLiteral("French.lang.txt");
    const QString es = QStringLiteral("Spanish.lang.txt");
    for (const char *locale : {"de_DE", "de_CH", "de_AT", "de_LU", "de_LI"})
        QTest::newRow(locale) << locale << de;
    for (const char *locale : {"fr_FR", "fr_BE", "fr_CA", "fr_CH", "fr_LU", "fr_MC"})
        QTest::newRow(locale) << locale << fr;
    for (const char *locale : {"es_ES", "es_ES@traditional", "es_MX", "es_GT", "es_CR", "es_PA", "es_DO",
                               "es_VE", "es_CO", "es_PE", "es_AR", "es_EC", "es_CL", "es_UY", "es_PY",
                               "es_BO", "es_SV", "es_HN", "es_NI", "es_PR", "es_US", "es_419"})
        QTest::newRow(locale) << locale << es;
    QTest::newRow("tr_TR") << "tr_TR" << QStringLiteral("Turkish.lang.txt");
    QTest::newRow("en_US") << "en_US" << QString();
    QTest::newRow("pt_BR") << "pt_BR" << QString();
}

void TestShippedLanguages::codeTableChoosesTheFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, file);
    const quint16 id = windowsLanguageIdForLocale(locale);
    QVERIFY(id != 1033 || locale.startsWith(QStringLiteral("en")));

    // The program folder is the folder holding "Languages".
    LanguageEngine engine(QFileInfo(m_folder).absolutePath(), [id] { return id; });
    engine.LoadLanguage(QString());
    QCOMPARE(QFileInfo(engine.LanguagePath()).fileName(), file);
    if (!file.isEmpty())
        QVERIFY(engine.Translate(QStringLiteral("Exit")) != QStringLiteral("Exit"));
    // Qt's own texts follow the file's language.
    QCOMPARE(engine.LocaleName().section(u'_', 0, 0), file.isEmpty() ? QString() : locale.section(u'_', 0, 0));
}

void TestShippedLanguages::codeTableNamesShippedFiles()
{
    const QStringList files = listLanguageFiles(m_folder);
    QFile table(m_folder + QStringLiteral("/LanguageCodes.csv"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(table.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    for (const QString &line : lines) {
        const QStringList fields = line.split(u',');
        QCOMPARE(fields.size(), 2);
        bool number = false;
        fields.at(0).toUShort(&number);
        QVERIFY2(number, qPrintable(line));
        QVERIFY2(files.contains(fields.at(1)), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestShippedLanguages)
#include "tst_ShippedLanguages.moc"
