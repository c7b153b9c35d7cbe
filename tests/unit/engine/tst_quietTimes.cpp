/*
 * Checks when a due break is held back, how the reason is worded, and how the typed program list
 * is parsed. QuietTimes gets two watches and a program list from outside, here fakes whose state
 * the tests set by hand. Choices go in through setChoices(), and reason() then combines them with
 * what the sources report.
 */
#include "app/engine/QuietTimes.h"

#include "support/FakeQuietWatch.h"

#include <QSignalSpy>
#include <QTest>

class TestQuietTimes : public QObject {
    Q_OBJECT
private slots:
    void reason_data();
    void reason();
    void missingSourcesHoldNothing();
    void unwantedWatchesFollowNothing();
    void holdText_data();
    void holdText();
    void programNames_data();
    void programNames();
};

void TestQuietTimes::reason_data()
{
    QTest::addColumn<bool>("wantDnd");
    QTest::addColumn<bool>("wantFull");
    QTest::addColumn<QString>("programs");
    QTest::addColumn<bool>("dnd");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("running");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("program");

    using K = HoldReason::Kind;
    // The return type is spelled out because plain auto would drop the reference and try to copy
    // QTestData, which can't be copied.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("nothing quiet") << true << true << "slides" << false << false << "" << int(K::None) << "";
    row("do not disturb") << true << true << "" << true << false << "" << int(K::DoNotDisturb) << "";
    // With all three sources active, do not disturb wins and the program stays empty.
    row("do not disturb first of all") << true << true << "slides" << true << true << "slides" << int(K::DoNotDisturb) << "";
    row("full screen") << true << true << "" << false << true << "" << int(K::FullScreen) << "";
    row("do not disturb not wanted") << false << true << "" << true << false << "" << int(K::None) << "";
    row("full screen not wanted") << true << false << "" << false << true << "" << int(K::None) << "";
    // The program list works without either watch being wanted. The match ignores case, and the
    // reason carries the spelling of the list, "call", not the running "CALL".
    row("listed program, any case") << false << false << "Slides, call" << false << false << "CALL" << int(K::Program) << "call";
    row("unlisted program") << true << true << "slides" << false << false << "editor" << int(K::None) << "";
}

void TestQuietTimes::reason()
{
    QFETCH(bool, wantDnd);
    QFETCH(bool, wantFull);
    QFETCH(QString, programs);
    QFETCH(bool, dnd);
    QFETCH(bool, full);
    QFETCH(QString, running);
    FakeQuietWatch dndWatch;
    FakeQuietWatch fullWatch;
    FakeProgramList list;
    QuietTimes quiet(&dndWatch, &fullWatch, &list);
    // The leading :: reaches the free function; a bare programNames would find this class's test
    // slot.
    quiet.setChoices({wantDnd, wantFull, ::programNames(programs)});
    // The sources change after setChoices(), so reason() has to reflect their state at the time of
    // the call.
    dndWatch.setSilently(dnd);
    fullWatch.setSilently(full);
    list.running = ::programNames(running);

    const HoldReason reason = quiet.reason();
    QTEST(int(reason.kind), "kind");
    QTEST(reason.program, "program");
}

void TestQuietTimes::missingSourcesHoldNothing()
{
    QuietTimes quiet(nullptr, nullptr, nullptr);
    // Everything is wanted here, yet a null source must count as quiet-free instead of being
    // called.
    quiet.setChoices({true, true, {QStringLiteral("slides")}});
    QVERIFY(!quiet.reason().isHold());
}

void TestQuietTimes::unwantedWatchesFollowNothing()
{
    FakeQuietWatch dnd;
    FakeQuietWatch full;
    QuietTimes quiet(&dnd, &full, nullptr);
    QVERIFY(!dnd.watching && !full.watching); // nothing runs before the settings are read
    quiet.setChoices({});
    QVERIFY(dnd.watching && full.watching); // both wanted by default
    // The spy starts after the first setChoices(), so that call's notice is not in the count
    // below.
    QSignalSpy spy(&quiet, &QuietTimes::changed);
    quiet.setChoices({false, true, {}});
    QVERIFY(!dnd.watching);
    QVERIFY(full.watching);
    full.set(true);
    QCOMPARE(spy.count(), 2); // the new choices, then the window's notice
}

void TestQuietTimes::holdText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");

    using K = HoldReason::Kind;
    QTest::newRow("none") << int(K::None) << "" << false << "";
    QTest::newRow("do not disturb") << int(K::DoNotDisturb) << "" << false << "Break waiting: do not disturb is on";
    QTest::newRow("full screen") << int(K::FullScreen) << "" << false << "Break waiting: a full-screen window";
    QTest::newRow("program") << int(K::Program) << "slides" << false << "Break waiting: slides";
    QTest::newRow("translated") << int(K::DoNotDisturb) << "" << true << "Pause wartet: Bitte nicht stören ist an";
}

void TestQuietTimes::holdText()
{
    QFETCH(int, kind);
    QFETCH(QString, program);
    QFETCH(bool, german);
    // An empty result means "no translation", and holdText() then uses the English text. With
    // german false that happens for each text.
    const auto translate = [german](const QString &text) {
        if (!german)
            return QString();
        // Frame and reason are looked up separately, then the reason fills %1. An entry for the
        // complete sentence would not be asked for.
        if (text == QLatin1String("Break waiting: %1"))
            return QStringLiteral("Pause wartet: %1");
        if (text == QLatin1String("do not disturb is on"))
            return QStringLiteral("Bitte nicht stören ist an");
        return QString();
    };
    QTEST(::holdText({HoldReason::Kind(kind), program}, translate), "text");
}

void TestQuietTimes::programNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks and separators only") << " , ;; " << QStringList{};
    QTest::newRow("commas, semicolons, lines") << "slides, call;video\nplayer" << QStringList{"slides", "call", "video", "player"};
    // The first spelling is kept and later repeats are dropped.
    QTest::newRow("repeats in any case once") << "Slides, slides" << QStringList{"Slides"};
    QTest::newRow("names with blanks kept") << "  my player  " << QStringList{"my player"};
}

void TestQuietTimes::programNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(::programNames(text), names);
    // Writing the names out and parsing them again must give the same list, so showing and saving
    // the setting doesn't alter it.
    QCOMPARE(::programNames(programListText(names)), names);
}

QTEST_GUILESS_MAIN(TestQuietTimes)
#include "tst_quietTimes.moc"
