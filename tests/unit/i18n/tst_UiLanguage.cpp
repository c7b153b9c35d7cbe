/*
 * Checks how a POSIX locale name becomes a numeric Windows language id, and how the locale for
 * messages is picked from LC_ALL, LC_MESSAGES, LANG and LANGUAGE. The _data slots fill tables, and
 * Qt Test runs the slot of the same name once per row. Those slots pass their input in explicitly,
 * so the machine's own settings stay out of the comparison. The last slot sets real variables in
 * the test process and checks both steps joined together.
 */
#include "platform/UiLanguage.h"

#include <QMap>
#include <QtTest>

class TestUiLanguage : public QObject {
    Q_OBJECT

private slots:
    void localeToLanguageId_data();
    void localeToLanguageId();
    void messagesLocale_data();
    void messagesLocale();
    void readsTheProcessEnvironment();
};

void TestUiLanguage::localeToLanguageId_data()
{
    // An id is the region part times 1024 plus the language part: 1031 is 1 * 1024 + 7 for de_DE,
    // 2055 is 2 * 1024 + 7 for de_CH and 3079 is 3 * 1024 + 7 for de_AT.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("id");
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << 1033;
    QTest::newRow("en_GB") << "en_GB" << 2057;
    QTest::newRow("en-GB spelled with a dash") << "en-GB" << 2057;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << 1031;
    QTest::newRow("de_DE@euro") << "de_DE@euro" << 1031;
    QTest::newRow("de_DE.ISO-8859-15@euro") << "de_DE.ISO-8859-15@euro" << 1031;
    QTest::newRow("de_CH") << "de_CH.utf8" << 2055;
    QTest::newRow("de_AT") << "de_AT" << 3079;
    QTest::newRow("de alone") << "de" << 1031;
    // A known language with an unlisted country falls back to the id of the language alone, not to
    // the English default 1033.
    QTest::newRow("de in a country without an id") << "de_BE.UTF-8" << 1031;
    QTest::newRow("fr_CA") << "fr_CA" << 3084;
    QTest::newRow("es_ES is the modern sort") << "es_ES.UTF-8" << 3082;
    QTest::newRow("es alone") << "es" << 3082;
    QTest::newRow("es_MX") << "es_MX" << 2058;
    QTest::newRow("tr_TR") << "tr_TR.UTF-8" << 1055;
    QTest::newRow("zh_CN") << "zh_CN.UTF-8" << 2052;
    QTest::newRow("zh_TW") << "zh_TW.UTF-8" << 1028;
    QTest::newRow("zh alone") << "zh" << 2052;
    QTest::newRow("pt_BR") << "pt_BR.UTF-8" << 1046;
    QTest::newRow("pt_PT") << "pt_PT.UTF-8" << 2070;
    QTest::newRow("pt alone") << "pt" << 1046;
    // The modifier after @ decides here: without it the Cyrillic id is expected, with @latin
    // another one. A parser that drops every modifier, as works for @euro, would fail this pair
    // and the Valencian row.
    QTest::newRow("sr_RS") << "sr_RS" << 10266;
    QTest::newRow("sr_RS@latin") << "sr_RS.UTF-8@latin" << 9242;
    QTest::newRow("ca_ES@valencia") << "ca_ES.UTF-8@valencia" << 2051;
    QTest::newRow("no is Bokmal") << "no_NO" << 1044;
    QTest::newRow("lower-case country") << "fr_ch" << 4108;
    QTest::newRow("C") << "C" << 1033;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << 1033;
    QTest::newRow("POSIX") << "POSIX" << 1033;
    QTest::newRow("empty") << "" << 1033;
    QTest::newRow("unknown language") << "xx_YY.UTF-8" << 1033;
}

void TestUiLanguage::localeToLanguageId()
{
    QFETCH(QString, locale);
    QFETCH(int, id);
    // QCOMPARE wants the same type on both sides, hence the cast to the column's int.
    QCOMPARE(int(windowsLanguageIdForLocale(locale)), id);
}

void TestUiLanguage::messagesLocale_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LANG") << "" << "" << "de_DE.UTF-8" << "" << "de_DE.UTF-8";
    QTest::newRow("LC_MESSAGES over LANG") << "" << "fr_FR" << "de_DE" << "" << "fr_FR";
    QTest::newRow("LC_ALL over LC_MESSAGES") << "tr_TR" << "fr_FR" << "de_DE" << "" << "tr_TR";
    QTest::newRow("nothing set") << "" << "" << "" << "" << "C";
    QTest::newRow("LANGUAGE over the locale") << "" << "" << "de_DE.UTF-8" << "fr_FR:de" << "fr_FR";
    QTest::newRow("LANGUAGE over LC_ALL") << "de_DE" << "" << "" << "es" << "es";
    QTest::newRow("LANGUAGE skips unknown entries") << "" << "" << "en_US" << "xx::de_AT" << "de_AT";
    // C is a valid entry that means untranslated, so the search ends there and fr is not reached.
    // An unknown entry such as xx is only skipped.
    QTest::newRow("LANGUAGE entry C stops the search") << "" << "" << "de_DE" << "C:fr" << "C";
    QTest::newRow("LANGUAGE with nothing known") << "" << "" << "de_DE" << "xx:yy" << "C";
    QTest::newRow("LANGUAGE ignored in the C locale") << "" << "" << "C" << "de_DE" << "C";
    QTest::newRow("LANGUAGE ignored in the POSIX locale") << "POSIX" << "" << "de_DE" << "de_DE" << "C";
    // C.UTF-8 differs from plain C twice: as the locale it leaves LANGUAGE in force, and as a list
    // entry it is passed over, so de is found.
    QTest::newRow("LANGUAGE counts in C.UTF-8") << "" << "" << "C.UTF-8" << "C.UTF-8:de" << "de";
    QTest::newRow("LANGUAGE ignored without a locale") << "" << "" << "" << "de_DE" << "C";
}

void TestUiLanguage::messagesLocale()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const QMap<QByteArray, QByteArray> env{{"LC_ALL", lcAll.toUtf8()},
                                           {"LC_MESSAGES", lcMessages.toUtf8()},
                                           {"LANG", lang.toUtf8()},
                                           {"LANGUAGE", language.toUtf8()}};
    // The leading :: is needed because the slot of the same name hides the free function. The
    // lookup reads the map instead of the environment, and an empty value stands for a variable
    // that is not set.
    QCOMPARE(::messagesLocale([&env](const char *name) { return env.value(QByteArray(name)); }), expected);
}

void TestUiLanguage::readsTheProcessEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes the user's UI language from the system, not from the environment");
#endif
    // Both would outrank the variables set below, so a value inherited from the developer's shell
    // could change the result. LC_MESSAGES must then beat LANG: 2055 comes from de_CH, while 1033
    // would mean that LANG was read.
    qunsetenv("LC_ALL");
    qunsetenv("LANGUAGE");
    qputenv("LC_MESSAGES", "de_CH.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QCOMPARE(int(userDefaultUILanguage()), 2055);
}

QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_UiLanguage.moc"
