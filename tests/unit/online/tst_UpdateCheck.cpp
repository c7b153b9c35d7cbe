// The update check's rules: request, reply reading, store entries, the version decision.
#include "online/FormPoster.h"
#include "online/ScrambleText.h"
#include "online/UpdateCheck.h"
#include "online/UpdateStore.h"
#include "support/online/FakeIdentity.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {
// init() wipes the store kept under these names before each test, so they must not match those of
// an installed program.
const QString Company = QStringLiteral("Quarnix Test");
const QString Product = QStringLiteral("Tolvane Test");

// The program's own store: an INI file on Linux, a registry key on Windows.
QSettings nativeStore()
{
    // QSettings cannot be copied. Returning the temporary directly works because C++17 builds it
    // in the caller's place; a named local variable would not compile.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, Company, Product);
}

QString storeFile()
{
    return nativeStore().fileName();
}

// Builds the six lines of an answer, with result in the fourth and important in the sixth. The two
// "other" lines are fillers that hold those places.
QString reply(const QString &version, const QString &url, const QString &result, const QString &important = {})
{
    return u"<version>" + version + u"</version>\r\n<url>" + url + u"</url>\r\n<other>x</other>\r\n<result>" + result
           + u"</result>\r\n<other>y</other>\r\n<important>" + important + u"</important>\r\n";
}
} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void sendsTheFieldsInOrder();
    void decision_data();
    void decision();
    void failedPostLeavesEverythingAlone();
    void showUpdateReading_data();
    void showUpdateReading();
    void noticeIsShownBeforeTheDecision();
    void unwritableStoreStillDecides();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void versionRule_data();
    void versionRule();

private:
    // The findings hold an atomic flag and so cannot be copied, which is why runCheck fills a Run
    // owned by the caller instead of returning one.
    struct Run {
        CheckFindings findings;
        QStringList sentFields;
        QString sentPath;
        QStringList events; // notices and date reads, in order
    };
    void runCheck(Run &run, const std::function<QString()> &answer);

    FakeIdentity m_identity;
    UpdateStore m_store{Company, Product};
};

void TestUpdateCheck::init()
{
    {
        // The inner block matters: the destructor of QSettings writes pending changes, so the file
        // is removed only after that. In the other order the write could bring it back. Qt Test
        // calls init() for each data row too, so no row sees the entries of the one before.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, Company, Product);
        store.clear();
    }
    QFile::remove(storeFile());
}

// Runs one check with fakes in place of the network, the notice window and the calendar. The
// lambdas keep references to run and answer, which outlive the local context. Notices and date
// reads share one list, so a test can check their order.
void TestUpdateCheck::runCheck(Run &run, const std::function<QString()> &answer)
{
    CheckContext context;
    context.appName = u"Quarnix - Tolvane"_qs;
    context.appVersion = u"5.9"_qs;
    context.identity = &m_identity;
    context.store = &m_store;
    context.post = [&run, &answer](const QString &path, const QStringList &fields) {
        run.sentPath = path;
        run.sentFields = fields;
        return answer();
    };
    context.showNotice = [&run](const QString &notice) { run.events << u"notice:" + notice; };
    context.today = [&run] {
        run.events << u"date"_qs;
        return u"15.12.2026"_qs;
    };
    runUpdateCheck(context, run.findings);
    QVERIFY(run.findings.CheckFinished.load(std::memory_order_acquire));
}

void TestUpdateCheck::sendsTheFieldsInOrder()
{
    Run run;
    runCheck(run, [] { return reply(u"5.9"_qs, QString(), u"1"_qs); });
    QCOMPARE(run.sentPath, u"/php/check2.php"_qs);
    const QStringList expected{u"cmd=check"_qs,
                               u"appname=Quarnix - Tolvane"_qs,
                               u"version=5.9"_qs,
                               u"computername=DESK-7"_qs,
                               u"username=ayla"_qs,
                               u"os=Testix 1 (Version 6.1, Build 0, 64-bit Edition)"_qs,
                               u"local=tr-TR"_qs,
                               u"guid="_qs};
    QCOMPARE(run.sentFields, expected);
}

// Accepted and popup are separate results: a reply can be well formed and stored without being
// announced. In these rows the result must be exactly 0 or 1, so " 1" and "2" reject the whole
// reply.
void TestUpdateCheck::decision_data()
{
    QTest::addColumn<QString>("showUpdate"); // stored before the check; "-" for none
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("popup");
    const QString url = u"https://dl.example/t.exe"_qs;
    QTest::newRow("same version") << u"-"_qs << reply(u"5.9"_qs, url, u"1"_qs) << true << false;
    QTest::newRow("5.10 over 5.9") << u"-"_qs << reply(u"5.10"_qs, url, u"0"_qs) << true << true;
    // An older version is announced too: what counts is that it differs from the running one, not
    // that it is higher.
    QTest::newRow("5.8 under 5.9") << u"-"_qs << reply(u"5.8"_qs, url, u"1"_qs) << true << true;
    QTest::newRow("letters") << u"-"_qs << reply(u"6.0b"_qs, url, u"1"_qs) << true << false;
    QTest::newRow("too big for 32 bits") << u"-"_qs << reply(u"99999.99999"_qs, url, u"1"_qs) << true << false;
    QTest::newRow("empty version") << u"-"_qs << reply(QString(), url, u"1"_qs) << true << false;
    QTest::newRow("ShowUpdate 0") << u"0"_qs << reply(u"6.0"_qs, url, u"1"_qs) << true << false;
    QTest::newRow("ShowUpdate garbage counts as 1") << u"yes"_qs << reply(u"6.0"_qs, url, u"1"_qs) << true << true;
    QTest::newRow("result with leading blank") << u"-"_qs << reply(u"6.0"_qs, url, u" 1"_qs) << false << false;
    QTest::newRow("result 2") << u"-"_qs << reply(u"6.0"_qs, url, u"2"_qs) << false << false;
    QTest::newRow("only three lines") << u"-"_qs << u"<version>6.0</version>\n<url></url>\n<x></x>\n"_qs << false
                                      << false;
    QTest::newRow("error page") << u"-"_qs << u"<html>500</html>"_qs << false << false;
}

void TestUpdateCheck::decision()
{
    QFETCH(QString, showUpdate);
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    QFETCH(bool, popup);
    if (showUpdate != u"-"_qs)
        QVERIFY(m_store.write(u"ShowUpdate"_qs, showUpdate));

    Run run;
    runCheck(run, [&answer] { return answer; });

    QCOMPARE(run.findings.ReplyAccepted, accepted);
    QCOMPARE(run.findings.PopupDue, popup);
    // The date is stored only when a popup is due, and CurrentVersion only when the reply was
    // accepted. The second is looked up through a separate QSettings, which also pins the
    // "Settings/" group in the key.
    QCOMPARE(m_store.read(u"LastUpdateInform"_qs), popup ? u"15.12.2026"_qs : QString());
    QCOMPARE(nativeStore().contains(u"Settings/CurrentVersion"_qs), accepted);
    if (accepted) {
        QCOMPARE(m_store.read(u"CurrentVersion"_qs), run.findings.LatestVersion);
        // The address is stored scrambled, so a reader of the entry has to unscramble it. The next
        // check makes sure that it was not simply stored as it came.
        QCOMPARE(UnscrambleText(m_store.read(u"CurrentURL"_qs)), u"https://dl.example/t.exe"_qs);
        QVERIFY(m_store.read(u"CurrentURL"_qs) != u"https://dl.example/t.exe"_qs);
    }
}

void TestUpdateCheck::failedPostLeavesEverythingAlone()
{
    Run run;
    // The return type must be spelled out: a body that only throws would be deduced as void and
    // would not fit std::function<QString()>.
    runCheck(run, []() -> QString { throw PostError(u"Connection refused"_qs); });
    QVERIFY(!run.findings.ReplyAccepted);
    QVERIFY(!run.findings.PopupDue);
    // No event at all means that the check stopped before the notice and before it asked for the
    // date.
    QVERIFY(run.events.isEmpty());
    QVERIFY(m_store.read(u"CurrentVersion"_qs).isNull());
}

void TestUpdateCheck::showUpdateReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("flag");
    QTest::newRow("0") << u"0"_qs << 0;
    QTest::newRow("1") << u"1"_qs << 1;
    QTest::newRow("other number kept") << u"7"_qs << 7;
    QTest::newRow("not a number") << u"off"_qs << 1;
    QTest::newRow("empty") << QString() << 1;
}

void TestUpdateCheck::showUpdateReading()
{
    QFETCH(QString, stored);
    QFETCH(int, flag);
    // Text that is no number counts as 1, so a damaged entry leaves announcements on. Other
    // numbers are handed back unchanged rather than reduced to 0 or 1.
    QVERIFY(m_store.write(u"ShowUpdate"_qs, stored));
    QCOMPARE(m_store.showUpdate(), flag);
}

void TestUpdateCheck::noticeIsShownBeforeTheDecision()
{
    Run blank;
    runCheck(blank, [] { return reply(u"6.0"_qs, QString(), u"1"_qs, u" \t "_qs); });
    // A notice of blanks and tabs alone is not shown, so only the date read is left in the list.
    QCOMPARE(blank.events, QStringList{u"date"_qs});

    Run notice;
    const QString text = u" <b>Read</b> <a href='file:///etc'>this</a> "_qs;
    runCheck(notice, [&text] { return reply(u"6.0"_qs, QString(), u"1"_qs, text); });
    // Untrimmed, and before the popup becomes due.
    QCOMPARE(notice.events, (QStringList{u"notice:"_qs + text, u"date"_qs}));
}

void TestUpdateCheck::unwritableStoreStillDecides()
{
    const QString file = storeFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QDir().mkpath(file); // a folder where the store's file should be
    Run run;
    runCheck(run, [] { return reply(u"6.0"_qs, u"https://x.example/"_qs, u"1"_qs); });
    // The folder goes away before the checks, because a failing QVERIFY returns at once and would
    // leave it in the way of the next test's store.
    QDir().rmdir(file);
    QVERIFY(run.findings.ReplyAccepted);
    QVERIFY(run.findings.PopupDue);
    QCOMPARE(run.findings.DownloadURL, u"https://x.example/"_qs);
}

void TestUpdateCheck::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("address") << u"https://www.quarnix.example/download/tolvane-5.10.exe"_qs;
    QTest::newRow("non-ASCII") << u"http://örnek.example/İndir?ş=1"_qs;
}

void TestUpdateCheck::scrambleRoundTrip()
{
    QFETCH(QString, text);
    const QString stored = ScrambleText(text);
    // Each UTF-8 byte becomes two upper-case hex digits, so the length follows the bytes and not
    // the characters: an "ö" takes two bytes and thus four digits.
    QCOMPARE(stored.size(), text.toUtf8().size() * 2);
    QVERIFY(text.isEmpty() || !stored.contains(u"quarnix"_qs));
    for (const QChar c : stored)
        QVERIFY(c.isDigit() || (c >= u'A' && c <= u'F'));
    QCOMPARE(UnscrambleText(stored), text);
    QCOMPARE(UnscrambleText(stored + u"G0"_qs), QString()); // one bad pair empties it all
    // A number parser that allows a sign would read "+1" as 1; as a hex pair it has to be refused.
    QCOMPARE(UnscrambleText(u"+1"_qs), QString());
}

// The rows fit a rule that drops the dots and reads the rest as a signed 32-bit number: 5.9 gives
// 59 and 5.10 gives 510. A version is due when its number can be read and differs, so 6 is due
// although it is below 59.
void TestUpdateCheck::versionRule_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("due");
    QTest::newRow("same") << u"5.9"_qs << false;
    QTest::newRow("lower") << u"5.8"_qs << true;
    QTest::newRow("no dots") << u"6"_qs << true;
    QTest::newRow("signed") << u"-5.10"_qs << true;
    QTest::newRow("blank inside") << u"5. 9"_qs << false;
    QTest::newRow("only dots") << u".."_qs << false;
    QTest::newRow("int32 max") << u"2147.483647"_qs << true;
    // Without its dot this is 2147483648, one more than the type holds, so it counts as unreadable
    // and is not announced.
    QTest::newRow("int32 max + 1") << u"2147.483648"_qs << false;
    QTest::newRow("sign alone") << u"-."_qs << false;
    QTest::newRow("digits of another script") << u"٥.٩"_qs << false;
}

void TestUpdateCheck::versionRule()
{
    QFETCH(QString, latest);
    QFETCH(bool, due);
    QCOMPARE(announcedVersionIsDue(latest, u"5.9"_qs), due);
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_UpdateCheck.moc"
