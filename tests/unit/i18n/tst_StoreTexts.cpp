/*
 * Tests the code that adds translated lines to the desktop entry and the metainfo file. A
 * language's file name and locale give the tag that marks its lines; its texts are then escaped,
 * tidied and put in beside the English ones. Both translating functions look for the English line
 * they know and throw if it is not there.
 */
#include "core/TolvaneError.h"
#include "i18n/StoreTexts.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The desktop entry's and the metainfo's lines per language, written at build time.
class TestStoreTexts : public QObject {
    Q_OBJECT

private slots:
    void tags_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tag");
        // The tag is the bare language unless the file is for a variant, named in parentheses,
        // which keeps the territory. The modifier after @ is dropped in either case.
        QTest::newRow("language") << u"German.lang.txt"_s << u"de_DE"_s << u"de"_s;
        QTest::newRow("variant") << u"Portuguese (Brazil).lang.txt"_s << u"pt_BR"_s << u"pt_BR"_s;
        QTest::newRow("variant with modifier") << u"Catalan (Valencia).lang.txt"_s << u"ca_ES@valencia"_s << u"ca_ES"_s;
        QTest::newRow("unknown") << u"Klingon.lang.txt"_s << QString() << QString();
    }
    void tags()
    {
        QFETCH(QString, file);
        QFETCH(QString, locale);
        QTEST(StoreTexts::tagFor(file, locale), "tag");
    }

    void entryGetsEachLanguage()
    {
        // The English values must be the ones the code looks for, or it throws as in
        // driftStopsTheBuild.
        const QString entry = u"[Desktop Entry]\nName=Tolvane\nGenericName=Break Reminder\n"
                              u"Comment=Reminds you to rest your eyes and hands at regular intervals\n"
                              u"Keywords=break;rest;pause;timer;health;\n"_s;
        // The fields are the tag, generic name, comment, keywords and summary. The keywords are
        // trimmed, and the empty one and the second "Pause" fall out, which leaves three.
        StoreTexts::Language de{u"de"_s, u"Pausenerinnerung"_s, u"Erinnert an Pausen \\ Ruhe"_s,
                                u" Pause ; Ruhe;;Pause;Timer"_s, {}};
        StoreTexts::Language fr{u"fr"_s, {}, {}, {}, {}}; // nothing translated: no lines
        const QStringList lines = StoreTexts::translateDesktopEntry(entry, {de, fr}).split(u'\n');
        QVERIFY(lines.contains(u"GenericName[de]=Pausenerinnerung"_s));
        // A backslash would start an escape; keywords once each, ended by ";".
        QVERIFY(lines.contains(u"Comment[de]=Erinnert an Pausen \\\\ Ruhe"_s));
        QVERIFY(lines.contains(u"Keywords[de]=Pause;Ruhe;Timer;"_s));
        QCOMPARE(lines.filter(u"[fr]"_s).size(), 0);
        // The translated line comes directly after its English one.
        QCOMPARE(lines.indexOf(u"GenericName[de]=Pausenerinnerung"_s), lines.indexOf(u"GenericName=Break Reminder"_s) + 1);
    }

    void summaryIsEscapedAndEndsWithoutStop()
    {
        const QString xml = u"<component>\n  <summary>Reminds you to take regular breaks from the computer</summary>\n"
                            u"</component>"_s;
        // The final stop is dropped, and the characters that XML reserves become entities.
        StoreTexts::Language de{u"de"_s, {}, {}, {}, u"Pausen <jetzt> & später."_s};
        QVERIFY(StoreTexts::translateMetainfo(xml, {de})
                    .contains(u"\n  <summary xml:lang=\"de\">Pausen &lt;jetzt&gt; &amp; später</summary>\n"_s));
    }

    // The English lines and the texts the languages translate must not drift apart.
    void driftStopsTheBuild()
    {
        // No languages are passed, so the English line itself is what is checked.
        QVERIFY_THROWS_EXCEPTION(TolvaneError, StoreTexts::translateDesktopEntry(u"Comment=Other words"_s, {}));
        QVERIFY_THROWS_EXCEPTION(TolvaneError, StoreTexts::translateMetainfo(u"<summary>Other</summary>"_s, {}));
    }
};

QTEST_GUILESS_MAIN(TestStoreTexts)
#include "tst_StoreTexts.moc"
