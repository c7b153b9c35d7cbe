/*
 * Checks the language files, the code table and the translators' template in the source tree
 * against the code that uses them. Their folder is found once, from an environment variable,
 * before the other tests run. The vocabulary is the hub: a file must translate all of it and
 * nothing else, the template must match what is written from it, and it must agree in both
 * directions with the texts in the program's sources, which a small scanner of C++ string literals
 * collects. The remaining tests load files through an engine, by name or by language id, and check
 * that the right file and plural form come out.
 */
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/PluralRule.h"
#include "i18n/Vocabulary.h"
#include "platform/UiLanguage.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The string literals of a C++ source, adjacent ones joined ("a" "b" is "ab"), with
// their escapes undone; comments and character literals are skipped.
QStringList stringLiterals(const QString &code)
{
    QStringList literals;
    QString current;
    bool open = false; // a literal ended and only blanks or comments followed so far
    const qsizetype n = code.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == u'/' && i + 1 < n && code.at(i + 1) == u'/') {
            // Moves to the line's end. A comment on the last line may have none, and then nothing
            // is left to scan. The flag open stays as it is, so literals join across comments.
            i = code.indexOf(u'\n', i);
            if (i < 0)
                break;
        } else if (c == u'/' && i + 1 < n && code.at(i + 1) == u'*') {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            // indexOf stopped at the star; this moves on to the slash, which must not be read as
            // the start of another comment.
            ++i;
        } else if (c == u'\'') {
            // Skips to the closing quote, so that a double quote written as a character does not
            // open a string. The character after a backslash is passed over, or an escaped quote
            // would end the literal early.
            for (++i; i < n && code.at(i) != u'\''; ++i)
                if (code.at(i) == u'\\')
                    ++i;
        } else if (c == u'"') {
            for (++i; i < n && code.at(i) != u'"'; ++i) {
                if (code.at(i) == u'\\' && i + 1 < n) {
                    ++i;
                    const QChar e = code.at(i);
                    // Apart from \n and \t, an escape gives the character after the backslash, as
                    // is right for an escaped quote or backslash.
                    current += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                } else {
                    current += code.at(i);
                }
            }
            // Not added to the list yet, since an adjacent literal may still follow and would be
            // appended to current.
            open = true;
        } else if (!c.isSpace() && open) {
            literals << current;
            current.clear();
            open = false;
        }
    }
    // Code may end right after a literal. The arguments cut out of calls in
    // vocabularyFollowsTheCode do, and their text is added here.
    if (open)
        literals << current;
    return literals;
}

QStringList sourceFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// A file that cannot be opened reads as empty text, so it adds no literals.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The language files and code table that ship with the program.
class TestShippedLanguages : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other tests and skips them if it fails, so they can rely on
    // m_folder.
    void initTestCase();
    void everyTextTranslated_data();
    void everyTextTranslated();
    void countsTakeTheirForm_data();
    void countsTakeTheirForm();
    void codeTableChoosesTheFile_data();
    void codeTableChoosesTheFile();
    void codeTableNamesShippedFiles();
    void everyFileChosenByALanguage();
    void vocabularyFollowsTheCode();
    void templateFollowsTheVocabulary();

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
    // A floor on the number of files: without it, an empty folder would give no rows to check.
    QVERIFY(files.size() >= 32);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << file;
}

void TestShippedLanguages::everyTextTranslated()
{
    QFETCH(QString, file);
    QVERIFY(file.endsWith(QStringLiteral(".lang.txt")));
    const QStringList lines = readLanguageFile(m_folder + u'/' + file);

    // Decoding puts the replacement character where bytes are not valid UTF-8, so finding one
    // shows a file in another encoding or a damaged one.
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QChar::ReplacementCharacter), qPrintable(QStringLiteral("not UTF-8: ") + line));

    const QString translators = LookupLanguageEntry(TranslatorsKey, lines);
    QVERIFY2(translators.contains(QStringLiteral("Tolvane")), qPrintable(translators));
    QVERIFY2(!languageFact(NativeNameKey, lines).isEmpty(), "no name of the language in itself");
    QString why;
    // An empty rule does not parse, so a shipped file needs a rule of its own. The test must stop
    // here on failure, because the number of forms below is read from the result.
    const std::optional<PluralRule> rule = PluralRule::parse(languageFact(PluralFormsKey, lines), &why);
    QVERIFY2(rule, qPrintable(why));

    // A text that counts has one entry per form of the language's plural rule; each
    // keeps the English singular's placeholders and the count.
    QStringList keys;
    // Marks the keys that got a form number, so that the brackets are cut off only those and not
    // off a text that has brackets of its own.
    QSet<QString> countKeys;
    for (const VocabularySection &section : vocabulary()) {
        for (const VocabularyText &entry : section.texts) {
            const QString key = entry.context.isEmpty() ? entry.text : contextKey(entry.context, entry.text);
            // Only the singular goes into a key. With three forms, "%n time" becomes "%n time[0]",
            // "%n time[1]" and "%n time[2]"; with one form, just the first.
            if (entry.plural.isEmpty()) {
                keys << key;
                continue;
            }
            for (int form = 0; form < rule->formCount(); ++form) {
                keys << pluralFormKey(key, form);
                countKeys.insert(keys.last());
            }
        }
    }

    static const QRegularExpression placeholder(QStringLiteral("%(\\d|n)"));
    for (const QString &key : std::as_const(keys)) {
        // Null if the file has no line for the key, which is why the check comes before the line
        // is used.
        const QString *line = findLanguageEntry(key, lines);
        QVERIFY2(line, qPrintable(QStringLiteral("no entry for: ") + key));
        const QString value = languageEntryValue(key, *line);
        const QString context = key + QStringLiteral(" -> ") + value;
        QVERIFY2(!value.trimmed().isEmpty(), qPrintable(QStringLiteral("empty entry for: ") + key));
        // The engine hands blanks on as part of the text, so stray ones would show in the program.
        QVERIFY2(value == value.trimmed(), qPrintable(QStringLiteral("blanks around: ") + context));
        // The code fills the placeholders in; captions end in a colon before their
        // field; an item that opens a window says so with "...".
        const QString text = countKeys.contains(key) ? key.left(key.lastIndexOf(u'[')) : key;
        // Both lists are sorted before they are compared, because a translation may change the
        // order of the placeholders but not drop, add or repeat one: "%2: %1" is fine for "%1 of
        // %2", while "%1" alone is not.
        QStringList wanted, given;
        for (const auto &m : placeholder.globalMatch(text))
            wanted << m.captured();
        for (const auto &m : placeholder.globalMatch(value))
            given << m.captured();
        wanted.sort();
        given.sort();
        QVERIFY2(wanted == given, qPrintable(QStringLiteral("placeholders differ: ") + context));
        // Languages that write full-width punctuation may end so instead.
        if (text.endsWith(u':'))
            QVERIFY2(value.endsWith(u':') || value.endsWith(u'\uFF1A'),
                     qPrintable(QStringLiteral("colon lost: ") + context));
        if (text.endsWith(QStringLiteral("...")))
            QVERIFY2(value.endsWith(QStringLiteral("...")) || value.endsWith(u'\u2026'),
                     qPrintable(QStringLiteral("dots lost: ") + context));
    }

    // Every entry must be for a real text (a typo in a key is never used) and appear
    // once (a second one would never be used either).
    QSet<QString> known(keys.cbegin(), keys.cend());
    // These three describe the file itself and are not in the vocabulary, so they are added by
    // hand. A new key of this kind must be added here too, or the files that use it fail as
    // holding an unknown text.
    known.insert(TranslatorsKey);
    known.insert(NativeNameKey);
    known.insert(PluralFormsKey);
    QSet<QString> seen;
    // Only lines that start with a brace are entries; others, such as comments, are passed over.
    for (const QString &line : lines) {
        if (!line.startsWith(u'{'))
            continue;
        // For "{Exit}Beenden" the closing brace is at 5, so four characters from position 1 give
        // "Exit".
        const QString key = line.mid(1, line.indexOf(u'}') - 1);
        QVERIFY2(known.contains(key), qPrintable(QStringLiteral("unknown text: ") + key));
        QVERIFY2(!seen.contains(key), qPrintable(QStringLiteral("twice: ") + key));
        seen.insert(key);
    }
}

// The shipped files' forms, through the engine, at the counts where the forms part.
void TestShippedLanguages::countsTakeTheirForm_data()
{
    // Two words are needed because one may not tell the forms apart: Russian writes "раз" for both
    // 1 and 5, but "минута" and "минут"; Polish has "razy" for both 2 and 5, but "minuty" and
    // "minut".
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("minutes");
    const QString ru = QStringLiteral("Russian.lang.txt");
    const QString pl = QStringLiteral("Polish.lang.txt");
    const QString ar = QStringLiteral("Arabic.lang.txt");
    QTest::newRow("ru 1") << ru << 1 << u"1 раз"_s << u"1 минута"_s;
    QTest::newRow("ru 2") << ru << 2 << u"2 раза"_s << u"2 минуты"_s;
    QTest::newRow("ru 5") << ru << 5 << u"5 раз"_s << u"5 минут"_s;
    QTest::newRow("ru 21") << ru << 21 << u"21 раз"_s << u"21 минута"_s;
    QTest::newRow("pl 1") << pl << 1 << u"1 raz"_s << u"1 minuta"_s;
    QTest::newRow("pl 2") << pl << 2 << u"2 razy"_s << u"2 minuty"_s;
    QTest::newRow("pl 5") << pl << 5 << u"5 razy"_s << u"5 minut"_s;
    QTest::newRow("pl 21") << pl << 21 << u"21 razy"_s << u"21 minut"_s;
    QTest::newRow("ar 1") << ar << 1 << u"1 مرة"_s << u"1 دقيقة"_s;
    QTest::newRow("ar 2") << ar << 2 << u"2 مرتين"_s << u"2 دقيقتين"_s;
    QTest::newRow("ar 5") << ar << 5 << u"5 مرات"_s << u"5 دقائق"_s;
    QTest::newRow("ar 21") << ar << 21 << u"21 مرة"_s << u"21 دقيقة"_s;
}

void TestShippedLanguages::countsTakeTheirForm()
{
    QFETCH(QString, file);
    QFETCH(int, n);
    // The engine wants the folder above "Languages". The file is named outright, so no function
    // for the language id is given.
    LanguageEngine engine(QFileInfo(m_folder).path(), {});
    engine.LoadLanguage(file);
    // Shows that the file was really loaded, so that a failure below means a wrong form and not a
    // missing file.
    QCOMPARE(engine.CurrentLanguageName() + QStringLiteral(".lang.txt"), file);
    QTEST(engine.TranslatePlural(u"%n time"_s, u"%n times"_s, n), "times");
    QTEST(engine.TranslatePlural(u"%n minute"_s, u"%n minutes"_s, n), "minutes");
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
    // The part after @ is a modifier of the locale, and 419 is the number for Latin America as a
    // region.
    for (const char *locale : {"es_ES", "es_ES@traditional", "es_MX", "es_GT", "es_CR", "es_PA", "es_DO",
                               "es_VE", "es_CO", "es_PE", "es_AR", "es_EC", "es_CL", "es_UY", "es_PY",
                               "es_BO", "es_SV", "es_HN", "es_NI", "es_PR", "es_US", "es_419"})
        QTest::newRow(locale) << locale << es;
    QTest::newRow("tr_TR") << "tr_TR" << QStringLiteral("Turkish.lang.txt");
    // Names without the ending, which the loop below adds. Several locales may share a file, so
    // the locale and not the language names the row.
    const QList<std::pair<const char *, const char *>> more = {
        {"it_IT", "Italian"}, {"it_CH", "Italian"},
        // European Portuguese readers are better served by Brazil's than by English.
        {"pt_BR", "Portuguese (Brazil)"}, {"pt_PT", "Portuguese (Brazil)"},
        {"nl_NL", "Dutch"}, {"nl_BE", "Dutch"},
        {"pl_PL", "Polish"}, {"cs_CZ", "Czech"},
        {"sv_SE", "Swedish"}, {"sv_FI", "Swedish"},
        {"ru_RU", "Russian"}, {"ru_MD", "Russian"},
        {"uk_UA", "Ukrainian"}, {"hu_HU", "Hungarian"},
        {"ja_JP", "Japanese"}, {"ko_KR", "Korean"},
        {"zh_CN", "Chinese (Simplified)"}, {"zh_SG", "Chinese (Simplified)"},
        {"ar_SA", "Arabic"}, {"ar_EG", "Arabic"}, {"ar_MA", "Arabic"}, {"ar_AE", "Arabic"},
        {"he_IL", "Hebrew"}, {"el_GR", "Greek"}, {"da_DK", "Danish"}, {"nb_NO", "Norwegian"},
        {"fi_FI", "Finnish"}, {"ro_RO", "Romanian"}, {"ro_MD", "Romanian"}, {"bg_BG", "Bulgarian"},
        {"hr_HR", "Croatian"}, {"sr_RS", "Serbian (Cyrillic)"}, {"sr_ME", "Serbian (Cyrillic)"},
        {"sk_SK", "Slovak"}, {"sl_SI", "Slovenian"}, {"lt_LT", "Lithuanian"}, {"vi_VN", "Vietnamese"},
        {"id_ID", "Indonesian"}, {"ca_ES", "Catalan"}, {"ca_ES@valencia", "Catalan"},
    };
    for (const auto &[locale, language] : more)
        QTest::newRow(locale) << locale << QString::fromUtf8(language) + QStringLiteral(".lang.txt");
    // An empty file name means that none is loaded and the program stays in English.
    QTest::newRow("en_US") << "en_US" << QString();
    // Traditional script readers are not handed the simplified one.
    QTest::newRow("zh_TW") << "zh_TW" << QString();
    QTest::newRow("zh_HK") << "zh_HK" << QString();
    // Serbian written in Latin letters is not handed the Cyrillic file.
    QTest::newRow("sr_RS@latin") << "sr_RS@latin" << QString();
}

void TestShippedLanguages::codeTableChoosesTheFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, file);
    const quint16 id = windowsLanguageIdForLocale(locale);
    // 1033 is US English, which has no file. If an unknown locale were turned into it, the rows
    // that expect no file, such as zh_TW, would pass for the wrong reason.
    QVERIFY(id != 1033 || locale.startsWith(QStringLiteral("en")));

    // The program folder is the folder holding "Languages".
    LanguageEngine engine(QFileInfo(m_folder).absolutePath(), [id] { return id; });
    // An empty name leaves the choice to the engine, which goes by the id from the function above.
    engine.LoadLanguage(QString());
    // A null and an empty QString compare equal, so the rows without a file can use QString().
    QCOMPARE(QFileInfo(engine.LanguagePath()).fileName(), file);
    // Finding the path is not enough: a text must come back changed, which shows that the file's
    // entries were read.
    if (!file.isEmpty())
        QVERIFY(engine.Translate(QStringLiteral("Exit")) != QStringLiteral("Exit"));
    // Qt's own texts follow the file's language.
    QCOMPARE(engine.LocaleName().section(u'_', 0, 0), file.isEmpty() ? QString() : locale.section(u'_', 0, 0));
}

// Checks the table line by line: a number that fits 16 bits, a comma and the name of a shipped
// file. There is no heading line, and lines must end in a bare line feed, since a carriage return
// would stay in the file name and match no file.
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

// Each shipped file is picked by some interface language at the first start.
void TestShippedLanguages::everyFileChosenByALanguage()
{
    // The other direction from codeTableNamesShippedFiles, which would not notice a file that the
    // table leaves out. The id must also lead back to a locale name, or it would stand for no
    // known language.
    const QString table = m_folder + QStringLiteral("/LanguageCodes.csv");
    for (const QString &file : listLanguageFiles(m_folder)) {
        const QString code = codeTableCodeFor(table, file);
        QVERIFY2(!code.isEmpty(), qPrintable(QStringLiteral("no language id for: ") + file));
        QVERIFY2(!localeNameForWindowsLanguageId(code.toUShort()).isEmpty(), qPrintable(file));
    }
}

// The vocabulary is what language files may translate: every text in it is still in
// the program, and every text the program hands the engine directly is in it.
void TestShippedLanguages::vocabularyFollowsTheCode()
{
    const QString sources = qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/src");
    QSet<QString> literals;
    QStringList asked;
    // Finds calls whose first argument is a QStringLiteral, also just inside an opening brace, and
    // captures its quoted pieces. A text that reaches the engine through a variable is not caught
    // here. A new function that takes texts to translate must be added to the names.
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:translate|translated|tr_|tr|m_translate|userNotice|Sentence)\s*\(\s*\{?\s*QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    for (const QString &path : sourceFiles(sources)) {
        // The vocabulary's own source holds all its texts, so with it in the search no text could
        // ever be found missing from the program.
        if (path.endsWith(QStringLiteral("/i18n/Vocabulary.cpp")))
            continue;
        const QString code = readAll(path);
        for (const QString &literal : stringLiterals(code))
            literals.insert(literal);
        // The captured pieces are joined by the scanner, so a text split over lines is compared as
        // one.
        for (const auto &m : call.globalMatch(code))
            asked << stringLiterals(m.captured(1));
    }
    // Floors against a search that found too little: if the pattern matched no calls, asked would
    // be empty and its loop below would pass without checking anything.
    QVERIFY(literals.size() > 100);
    QVERIFY(asked.size() > 40);
    // Both calls must return the same list by reference, as iterators from two separate copies
    // would not form a range.
    const QSet<QString> vocabulary(translatableTexts().cbegin(), translatableTexts().cend());
    for (const QString &text : std::as_const(asked))
        QVERIFY2(vocabulary.contains(text), qPrintable(QStringLiteral("not in the vocabulary: ") + text));
    for (const QString &text : translatableTexts())
        QVERIFY2(literals.contains(text), qPrintable(QStringLiteral("no longer in the program: ") + text));
}

// The translators' template is written from the vocabulary; TOLVANE_WRITE_TEMPLATE=1
// writes it anew after the vocabulary changed.
void TestShippedLanguages::templateFollowsTheVocabulary()
{
    const QString path = m_folder + QStringLiteral("/English.template");
    const QByteArray wanted = languageTemplate().toUtf8();
    // Writing comes before the comparison, so a run that renews the template also checks what
    // reached the disk. The inner block closes the file, and with that flushes it, before it is
    // opened again for reading.
    if (qEnvironmentVariableIntValue("TOLVANE_WRITE_TEMPLATE") == 1) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(wanted);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change of line endings alone makes the template stale.
    QVERIFY2(file.readAll() == wanted, "English.template is stale: run this test with TOLVANE_WRITE_TEMPLATE=1");
    // Keys hold no "|" but a context's.
    for (const VocabularySection &section : vocabulary())
        for (const VocabularyText &entry : section.texts)
            QVERIFY2(!entry.text.contains(u'|') && !entry.note.isEmpty(), qPrintable(entry.text));
}

QTEST_GUILESS_MAIN(TestShippedLanguages)
#include "tst_ShippedLanguages.moc"
