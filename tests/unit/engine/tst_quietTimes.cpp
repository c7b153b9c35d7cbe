/*
 * Checks how QuietTimes decides whether a break is held back, and how that hold is worded. The
 * engine owns an ordered list of sources, passes the user's choices to them and reports the first
 * wanted one that is quiet. Fake watches and a fake program list stand in for the desktop, so each
 * test sets a state and then reads reason() or counts changed() notices. The free functions
 * holdText and programNames are tested from tables of their own.
 */
#include "engine/QuietTimes.h"

#include "engine/BannersOffSource.h"

#include "support/FakeQuietSources.h"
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
    void addedSourceHoldsWithItsOwnText();
    void bannersOffIsDoNotDisturb();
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
    QTest::addColumn<QString>("source"); // the holding source's id; empty: not held
    QTest::addColumn<QString>("why");

    const QString none, dnd = DoNotDisturbSource::Id(), full = FullScreenSource::Id(), prog = RunningProgramSource::Id();
    const QString dndWhy = QStringLiteral("do not disturb is on");
    // The return type is spelled out because a lambda would otherwise return by value, and
    // QTestData can't be copied.
    auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
    row("nothing quiet") << true << true << "slides" << false << false << "" << none << "";
    row("do not disturb") << true << true << "" << true << false << "" << dnd << dndWhy;
    // All three sources apply here, and do not disturb wins because it comes first in the list.
    row("do not disturb first of all") << true << true << "slides" << true << true << "slides" << dnd << dndWhy;
    row("full screen") << true << true << "" << false << true << "" << full << "a full-screen window";
    row("do not disturb not wanted") << false << true << "" << true << false << "" << none << "";
    row("full screen not wanted") << true << false << "" << false << true << "" << none << "";
    // The reason carries the spelling from the user's list, "call", and not the "CALL" that is
    // running. Both watches are unwanted here, which shows that the program list works without
    // them.
    row("listed program, any case") << false << false << "Slides, call" << false << false << "CALL" << prog << "call";
    row("unlisted program") << true << true << "slides" << false << false << "editor" << none << "";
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
    QuietTimes quiet(quietSources(&dndWatch, &fullWatch, &list));
    // The leading :: is needed: inside this class the plain name finds the test slot programNames,
    // which hides the free function.
    quiet.setChoices({wantDnd, wantFull, ::programNames(programs)});
    // The states change after setChoices, so reason() can't rely on what was quiet when the
    // choices came in.
    dndWatch.setSilently(dnd);
    fullWatch.setSilently(full);
    list.running = ::programNames(running);

    const HoldReason reason = quiet.reason();
    QTEST(reason.source, "source");
    QTEST(reason.why, "why");
    // Only a running program gives a name as its reason; the other reasons are texts that holdText
    // may translate.
    QCOMPARE(reason.whyIsName, reason.source == RunningProgramSource::Id());
}

void TestQuietTimes::missingSourcesHoldNothing()
{
    // Each source may lack its watch or list. Even with everything wanted and a program listed,
    // that must read as no hold.
    QuietTimes quiet(quietSources(nullptr, nullptr, nullptr));
    quiet.setChoices({true, true, {QStringLiteral("slides")}});
    QVERIFY(!quiet.reason().isHold());
}

void TestQuietTimes::unwantedWatchesFollowNothing()
{
    FakeQuietWatch dnd;
    FakeQuietWatch full;
    QuietTimes quiet(quietSources(&dnd, &full, nullptr));
    QVERIFY(!dnd.watching && !full.watching); // nothing runs before the settings are read
    quiet.setChoices({});
    QVERIFY(dnd.watching && full.watching); // both wanted by default
    // Attached after the first setChoices, so a notice from that call stays out of the count
    // below.
    QSignalSpy spy(&quiet, &QuietTimes::changed);
    quiet.setChoices({false, true, {}});
    QVERIFY(!dnd.watching);
    QVERIFY(full.watching);
    full.set(true);
    QCOMPARE(spy.count(), 2); // the new choices, then the window's notice
}

// A source of the test's own: asked after the ones before it, its notice and its
// text reach the engine like theirs.
class CallSource final : public QuietSource {
public:
    QString id() const override { return QStringLiteral("call"); }
    void setChoices(const QuietChoices &) override {}
    bool isQuiet() override { return inCall; }
    QString why() const override { return QStringLiteral("a call"); }
    bool inCall = false;
};

void TestQuietTimes::addedSourceHoldsWithItsOwnText()
{
    FakeQuietWatch dnd;
    auto sources = quietSources(&dnd, nullptr, nullptr);
    auto call = std::make_unique<CallSource>();
    // The plain pointer is taken before the move because QuietTimes owns the source afterwards; it
    // stays usable only as long as quiet lives.
    CallSource *callSource = call.get();
    sources.push_back(std::move(call));
    QuietTimes quiet(std::move(sources));
    quiet.setChoices({});
    QSignalSpy spy(&quiet, &QuietTimes::changed);
    callSource->inCall = true;
    // Setting inCall is a plain field write, so the source has to send its own notice; the engine
    // passes it on as exactly one changed().
    emit callSource->changed();
    QCOMPARE(spy.count(), 1);
    // The extra parentheses keep QCOMPARE from splitting the braced value at its commas.
    QCOMPARE(quiet.reason(), (HoldReason{QStringLiteral("call"), QStringLiteral("a call")}));
    dnd.setSilently(true);
    QCOMPARE(quiet.reason().source, DoNotDisturbSource::Id()); // earlier in the list, asked first
    // Only the reason is known to this translator. The empty answer for "Break waiting: %1" makes
    // holdText fall back to the English pattern, so the two languages mix in the result.
    const auto translate = [](const QString &text) {
        return text == QLatin1String("a call") ? QStringLiteral("ein Anruf") : QString();
    };
    QCOMPARE(::holdText({QStringLiteral("call"), QStringLiteral("a call")}, translate),
             QStringLiteral("Break waiting: ein Anruf"));
}

// GNOME's switch is the user's do-not-disturb: the same choice turns it on and off,
// and the hold reads the same.
void TestQuietTimes::bannersOffIsDoNotDisturb()
{
    FakeQuietWatch banners;
    QuietTimes::Sources sources;
    sources.push_back(std::make_unique<BannersOffSource>(&banners));
    QuietTimes quiet(std::move(sources));
    banners.setSilently(true);
    quiet.setChoices({true, false, {}});
    QVERIFY(banners.watching);
    // The text is the one for do not disturb, but the id stays that of the source that holds.
    QCOMPARE(quiet.reason(), (HoldReason{BannersOffSource::Id(), QStringLiteral("do not disturb is on")}));
    // The banners are still off at this point; dropping the do-not-disturb choice alone stops the
    // watch and ends the hold.
    quiet.setChoices({false, true, {}});
    QVERIFY(!banners.watching);
    QVERIFY(!quiet.reason().isHold());
}

void TestQuietTimes::holdText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("whyIsName");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("text");

    const QString dnd = DoNotDisturbSource::Id(), dndWhy = QStringLiteral("do not disturb is on");
    // Without a source the text is wholly empty, with no "Break waiting:" left standing before a
    // missing reason.
    QTest::newRow("none") << "" << "" << false << false << "";
    QTest::newRow("do not disturb") << dnd << dndWhy << false << false << "Break waiting: do not disturb is on";
    QTest::newRow("full screen") << FullScreenSource::Id() << "a full-screen window" << false << false
                                 << "Break waiting: a full-screen window";
    QTest::newRow("program") << RunningProgramSource::Id() << "slides" << true << false << "Break waiting: slides";
    // Two lookups make up this text: the pattern with its %1, then the reason put in its place.
    QTest::newRow("translated") << dnd << dndWhy << false << true << "Pause wartet: Bitte nicht stören ist an";
    // A program's name is shown as it is, even when it reads like a text the language has.
    QTest::newRow("program name untranslated") << RunningProgramSource::Id() << "do not disturb is on" << true << true
                                               << "Pause wartet: do not disturb is on";
}

void TestQuietTimes::holdText()
{
    QFETCH(QString, source);
    QFETCH(QString, why);
    QFETCH(bool, whyIsName);
    QFETCH(bool, german);
    // An empty string means "no translation", so with german off the English texts must come
    // through unchanged.
    const auto translate = [german](const QString &text) {
        if (!german)
            return QString();
        if (text == QLatin1String("Break waiting: %1"))
            return QStringLiteral("Pause wartet: %1");
        if (text == QLatin1String("do not disturb is on"))
            return QStringLiteral("Bitte nicht stören ist an");
        return QString();
    };
    QTEST(::holdText({source, why, whyIsName}, translate), "text");
}

void TestQuietTimes::programNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << "" << QStringList{};
    // Pieces that are empty after trimming are dropped, so stray separators never yield a blank
    // name.
    QTest::newRow("blanks and separators only") << " , ;; " << QStringList{};
    QTest::newRow("commas, semicolons, lines") << "slides, call;video\nplayer" << QStringList{"slides", "call", "video", "player"};
    // Names are compared without regard to case, and the first spelling met is the one kept.
    QTest::newRow("repeats in any case once") << "Slides, slides" << QStringList{"Slides"};
    // A blank is not a separator: outer blanks are trimmed, while the inner one belongs to the
    // name.
    QTest::newRow("names with blanks kept") << "  my player  " << QStringList{"my player"};
}

void TestQuietTimes::programNames()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(::programNames(text), names);
    // Writing the names out and parsing them again must give the same list, in the same order,
    // including for an empty one. A change to the separators has to keep both functions in step.
    QCOMPARE(::programNames(programListText(names)), names);
}

QTEST_GUILESS_MAIN(TestQuietTimes)
#include "tst_quietTimes.moc"
