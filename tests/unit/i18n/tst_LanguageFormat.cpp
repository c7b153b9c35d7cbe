/*
 * Tests how plural rules are parsed and what a language file may hold, first on the rule parser
 * alone and then through an engine that has read a file from a temporary folder. Where a test has
 * rows, Qt Test calls its _data method first and then the method of the same name once for each
 * row. The plural rows give their results in the order of one shared list of counts, so a change
 * to that list means a change to those rows. The last tests check how languages are named and
 * sorted for display. The tests share nothing but constants, so they do not depend on their order.
 */
#include "i18n/LanguageChoice.h"
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/PluralRule.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QtTest>

namespace {

// Traced for three counts: 21 ends in 1 but not in 11, so it takes form 0; 22 ends in 2 and is not
// below 20, so form 1; 111 ends in 11, which both tests turn away, so form 2.
const QString Russian = QStringLiteral(
    "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
// Form 0 is for 1 itself, unlike in the Russian rule: 21 fails n==1, and its last digit 1 is below
// 2, so it takes form 2.
const QString Polish =
    QStringLiteral("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
// The first test that holds decides. 111 leaves 11 after n%100 and takes form 4; form 5 gets the
// rest, such as 100, where n%100 is 0.
const QString Arabic = QStringLiteral(
    "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5);");

// The rules above part at these counts: 1 and 21 share a form in Russian but not in Polish, and
// 111 ends in 1 yet does not count like 21 in Russian.
const QList<qint64> Counts = {0, 1, 2, 5, 21, 22, 25, 111};

// An engine loaded with one file, "Test.lang.txt".
struct Loaded {
    // The folder and the file must be on disk before LoadLanguage reads them, so the engine made
    // with the members is replaced here, after the writing.
    explicit Loaded(const QByteArray &content)
    {
        QDir(program.path()).mkdir(QStringLiteral("Languages"));
        program.write(QStringLiteral("Languages/Test.lang.txt"), content);
        // A fixed id, 1033 for US English, keeps the language of the machine out of the test.
        engine = LanguageEngine(program.path(), [] { return quint16(1033); });
        engine.LoadLanguage(QStringLiteral("Test.lang.txt"));
    }
    // Declared before the engine and so destroyed after it: the folder outlives the engine that
    // was given its path.
    TempFolder program;
    LanguageEngine engine;
};

} // namespace

// The additions to the language file format: plural forms, contexts, the language's
// own name; and that files without them load as before.
class TestLanguageFormat : public QObject {
    Q_OBJECT

private slots:
    void pluralForms_data()
    {
        // Qt Test stores a plain literal in a row as a QString, which is why the rows can mix
        // literals and QString constants in this column.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QList<int>>("forms"); // one for each of Counts
        QTest::newRow("English") << PluralRule::englishText() << QList<int>{1, 0, 1, 1, 1, 1, 1, 1};
        // Zero is singular here: 0 > 1 is false, which is form 0.
        QTest::newRow("French") << "nplurals=2; plural=(n > 1);" << QList<int>{0, 0, 1, 1, 1, 1, 1, 1};
        QTest::newRow("Russian") << Russian << QList<int>{2, 0, 1, 2, 0, 1, 2, 2};
        QTest::newRow("Polish") << Polish << QList<int>{2, 0, 1, 2, 2, 1, 2, 2};
        QTest::newRow("Arabic") << Arabic << QList<int>{0, 1, 2, 3, 4, 4, 4, 4};
        QTest::newRow("Japanese") << "nplurals=1; plural=0;" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("blanks, no final semicolon")
            << "  nplurals = 2 ;plural = n!=1 " << QList<int>{1, 0, 1, 1, 1, 1, 1, 1};
        // Unsigned arithmetic that cannot fault: x/0 and x%0 are 0.
        QTest::newRow("division by zero") << "nplurals=2; plural=n/0 + n%0;" << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
        // * and % bind alike and from the left, both before +.
        QTest::newRow("negation and precedence")
            << "nplurals=4; plural=!(n<2) + 2*n%3;" << QList<int>{0, 2, 2, 2, 1, 3, 3, 1};
        // A form past nplurals gives none: the text falls back to English.
        QTest::newRow("form beyond the count") << "nplurals=2; plural=n;" << QList<int>{0, 1, -1, -1, -1, -1, -1, -1};
    }
    // The row on precedence, traced at 5: !(5<2) is 1 and 2*5%3 is 10%3, also 1, which makes form
    // 2. Were % done first, 2*(5%3) would be 4 and the sum 5, past the four forms.
    void pluralForms()
    {
        QFETCH(QString, rule);
        QFETCH(QList<int>, forms);
        QString why;
        const std::optional<PluralRule> parsed = PluralRule::parse(rule, &why);
        // Ends the row if the rule did not parse, as the lines below dereference the result.
        QVERIFY2(parsed, qPrintable(why));
        QList<int> got;
        for (const qint64 n : Counts)
            got << parsed->formFor(n);
        QCOMPARE(got, forms);
        // The sign of a count plays no part in its form.
        QCOMPARE(parsed->formFor(-21), parsed->formFor(21));
    }

    void brokenRules_data()
    {
        QTest::addColumn<QString>("rule");
        // A piece of the parser's message, not all of it, so the words around it may change.
        QTest::addColumn<QString>("why");
        QTest::newRow("empty") << "" << "must read";
        QTest::newRow("no expression") << "nplurals=2;" << "must read";
        QTest::newRow("no forms") << "nplurals=0; plural=0;" << "1 to 6";
        // Turned down for its shape and not its range: 100 gets the message about the format,
        // while 0 and 7 get the one about 1 to 6.
        QTest::newRow("three-digit count") << "nplurals=100; plural=n;" << "must read";
        QTest::newRow("count without digits") << "nplurals=; plural=n;" << "must read";
        QTest::newRow("plural misspelt") << "nplurals=2; plurals=n;" << "must read";
        QTest::newRow("too many forms") << "nplurals=7; plural=n;" << "1 to 6";
        QTest::newRow("open parenthesis") << "nplurals=2; plural=(n != 1;" << "without \")\"";
        QTest::newRow("question without colon") << "nplurals=2; plural=n ? 1;" << "without \":\"";
        QTest::newRow("missing operand") << "nplurals=2; plural=n +;" << "unexpected \";\"";
        QTest::newRow("unknown name") << "nplurals=2; plural=x;" << "unexpected \"x\"";
        QTest::newRow("single bar") << "nplurals=2; plural=n | 1;" << "unexpected \"|\"";
        QTest::newRow("text after") << "nplurals=2; plural=n != 1; n" << "after the expression";
        // 12345678901 is above 4294967295, the largest number that 32 unsigned bits hold.
        QTest::newRow("huge number") << "nplurals=2; plural=n > 12345678901;" << "too large";
        QTest::newRow("deep parentheses")
            << "nplurals=2; plural=" + QString(150, u'(') + u'n' + QString(150, u')') + u';' << "too deeply";
        QTest::newRow("deep negation") << "nplurals=2; plural=" + QString(150, u'!') + u"n;" << "too deeply";
        // A chain without parentheses is held to the limit on depth too.
        QTest::newRow("long chain") << "nplurals=2; plural=n" + QStringLiteral("+n").repeated(150) + u';'
                                    << "too deeply";
        // These 1021 characters are nearly all blanks, and they count towards the length. The 321
        // characters of the deep parentheses must still get the message about depth.
        QTest::newRow("too long") << "nplurals=2; plural=" + QString(1000, u' ') + u"n;" << "longer than";
    }
    void brokenRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, why);
        QString error;
        QVERIFY(!PluralRule::parse(rule, &error));
        QVERIFY2(error.contains(why), qPrintable(error));
    }

    void pluralTexts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("texts"); // one for each of Counts
        // The key of a form is the English singular with the form's number in brackets.
        const QByteArray forms = "{%n time[0]}%n раз\n{%n time[1]}%n раза\n{%n time[2]}%n разов\n";
        const QByteArray rule = "{INFO:Plural Forms}" + Russian.toUtf8() + '\n';
        const QStringList english{"0 times", "1 time", "2 times", "5 times", "21 times", "22 times", "25 times",
                                  "111 times"};
        QTest::newRow("Russian") << rule + forms
                                 << QStringList{"0 разов", "1 раз", "2 раза", "5 разов", "21 раз", "22 раза",
                                                "25 разов", "111 разов"};
        // Without a rule the file's forms follow English's.
        QTest::newRow("no rule") << forms
                                 << QStringList{"0 раза", "1 раз", "2 раза", "5 раза", "21 раза", "22 раза",
                                                "25 раза", "111 раза"};
        // A rule that does not parse puts all the file's forms out of use: even 1 gives "1 time"
        // and not "1 раз".
        QTest::newRow("broken rule") << "{INFO:Plural Forms}nplurals=3; plural=(n;\n" + forms << english;
        // Form 1 has no line and form 2 an empty one. Counts that need them take the English text
        // by English's own rule, so 2 gives "2 times", while 21 is form 0 and still gives "21
        // раз".
        QTest::newRow("a form missing or empty")
            << rule + "{%n time[0]}%n раз\n{%n time[2]}\n"
            << QStringList{"0 times", "1 раз", "2 times", "5 times", "21 раз", "22 times", "25 times", "111 times"};
        QTest::newRow("first line of a form decides")
            << rule + "{%n time[0]}раз %n\n{%n time[0]}%n x\n"
            << QStringList{"0 times", "раз 1", "2 times", "5 times", "раз 21", "22 times", "25 times", "111 times"};
        // QByteArray is spelt out because a bare literal would be stored as QString, which is not
        // this column's type.
        QTest::newRow("no forms") << QByteArray("{Exit}Beenden\n") << english;
    }
    void pluralTexts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, texts);
        Loaded loaded(file);
        QStringList got;
        for (const qint64 n : Counts)
            got << loaded.engine.TranslatePlural(QStringLiteral("%n time"), QStringLiteral("%n times"), n);
        QCOMPARE(got, texts);
        // The plain lookup never takes a plural form for a text.
        QCOMPARE(loaded.engine.Translate(QStringLiteral("%n time")), QStringLiteral("%n time"));
    }

    // An engine without a file must still choose between the two English texts and fill in the
    // count.
    void nothingLoadedCountsInEnglish()
    {
        const LanguageEngine engine;
        QCOMPARE(engine.TranslatePlural(QStringLiteral("%n time"), QStringLiteral("%n times"), 1),
                 QStringLiteral("1 time"));
        QCOMPARE(engine.TranslatePlural(QStringLiteral("%n time"), QStringLiteral("%n times"), 21),
                 QStringLiteral("21 times"));
    }

    // A context stands before the text with a bar between them. The lookup takes that entry first,
    // then the plain one, and last the English text itself.
    void contexts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("expected");
        const QByteArray both = "{Idle Time:}Leerlauf:\n{settings|Idle Time:}Ruhezeit:\n";
        QTest::newRow("entry in the context") << both << "settings" << "Ruhezeit:";
        QTest::newRow("other context takes the plain entry") << both << "status" << "Leerlauf:";
        QTest::newRow("no context takes the plain entry") << both << "" << "Leerlauf:";
        QTest::newRow("context entry alone is not plain")
            << QByteArray("{settings|Idle Time:}Ruhezeit:\n") << "" << "Idle Time:";
        QTest::newRow("empty context entry falls back")
            << QByteArray("{settings|Idle Time:}\n{Idle Time:}Leerlauf:\n") << "settings" << "Leerlauf:";
        QTest::newRow("neither") << QByteArray("{Exit}Beenden\n") << "settings" << "Idle Time:";
    }
    void contexts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, context);
        Loaded loaded(file);
        const QString text = QStringLiteral("Idle Time:");
        // An empty context in a row means a call without one, so both lookups share the rows.
        QTEST(context.isEmpty() ? loaded.engine.Translate(text) : loaded.engine.TranslateIn(context, text),
              "expected");
    }

    // A file of the first format, with comment lines that look like the new ones,
    // reads as it always did.
    void oldFilesReadAsBefore()
    {
        // The last line shows that a key is matched whole and not cut at its first brace: looking
        // up "a}b" must give "c". The blanks after "Speichern" belong to the text and must
        // survive.
        Loaded loaded("Tolvane - Deutsch\n# {Exit}not this\n#. {Save}nor this\n\n{INFO:Translated By}Ana\n"
                      "{Exit}Beenden\n{Save}Speichern  \n{a}b}c\n");
        QCOMPARE(loaded.engine.Translate(QStringLiteral("Exit")), QStringLiteral("Beenden"));
        QCOMPARE(loaded.engine.Translate(QStringLiteral("Save")), QStringLiteral("Speichern  "));
        QCOMPARE(loaded.engine.Translate(QStringLiteral("a}b")), QStringLiteral("c"));
        QCOMPARE(loaded.engine.TranslateIn(QStringLiteral("menu"), QStringLiteral("Exit")), QStringLiteral("Beenden"));
        // Without a rule line the engine still has a rule, with two forms as in English. It is
        // checked first because the next line dereferences it.
        QVERIFY(loaded.engine.Plural());
        QCOMPARE(loaded.engine.Plural()->formCount(), 2);
    }

    void nativeNames_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own name") << QByteArray("{INFO:Language Name}Русский\n") << "Русский";
        // Blanks and the carriage return are cut from a name, whereas a translated text keeps its
        // trailing blanks.
        QTest::newRow("blanks trimmed") << QByteArray("{INFO:Language Name}  日本語 \r\n") << "日本語";
        QTest::newRow("no name line") << QByteArray("{Exit}Выход\n") << "Russian";
        QTest::newRow("empty name") << QByteArray("{INFO:Language Name}\n") << "Russian";
        // The literal ends at its first zero byte, so the file holds FF FE and a brace. FF and FE
        // never occur in UTF-8, and the name falls back to the one passed in.
        QTest::newRow("not UTF-8") << QByteArray("\xFF\xFE{\0I\0") << "Russian";
    }
    void nativeNames()
    {
        QFETCH(QByteArray, file);
        TempFolder folder;
        folder.write(QStringLiteral("Russian.lang.txt"), file);
        QTEST(LanguageChoice::shownName(QStringLiteral("Russian"), folder.path()), "shown");
        // Neither name has a file in this folder, so both come back as they went in.
        QCOMPARE(LanguageChoice::shownName(QStringLiteral("English"), folder.path()), QStringLiteral("English"));
        QCOMPARE(LanguageChoice::shownName(QStringLiteral("Missing"), folder.path()), QStringLiteral("Missing"));
    }

    void shownOrder()
    {
        const QStringList shown{"English", "Čeština", "Deutsch", "日本語", "Русский", "català", "Ελληνικά"};
        // The result holds positions in the list passed in, here 5, 1, 2, 0, 6, 4, 3. Case and
        // accents do not push a name back: by bare character codes "català" would come after
        // "English", and "Čeština" after both.
        QList<int> order = LanguageChoice::shownOrder(shown);
        QStringList sorted;
        for (const int i : order)
            sorted << shown.at(i);
        // The extra parentheses keep the macro from taking the commas in the braces as its own.
        QCOMPARE(sorted, (QStringList{"català", "Čeština", "Deutsch", "English", "Ελληνικά", "Русский", "日本語"}));
    }
};

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestLanguageFormat)
#include "tst_LanguageFormat.moc"
