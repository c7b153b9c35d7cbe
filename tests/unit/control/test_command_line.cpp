/*
 * Checks the command line without a running program: arguments become a CommandLineRequest, a
 * ControlStatus becomes bar, JSON or plain text, and requests and the follower run against a
 * FakeControlClient. Table-driven tests pair a _data function, which fills the rows, with a test
 * function that runs once per row. Statuses come from working() and paused(), both built around
 * the constant Now, so expected times and percentages are exact. Output lands in strings, through
 * text streams or line callbacks. Translation is tried with a marker translator and with the
 * shipped German file, which needs TOLVANE_SOURCE_DIR in the environment.
 */
#include "app/control/CommandLine.h"
#include "app/control/ControlCommands.h"
#include "app/control/StatusText.h"
#include "i18n/LanguageEngine.h"
#include "platform/UserNotice.h"

#include "support/FakeRemoteControl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>

using Action = CommandLineRequest::Action;
// QTest keeps the cells of its data tables as QVariant, so types used as columns have to be known
// to the meta-type system.
Q_DECLARE_METATYPE(CommandLineRequest::Action)
Q_DECLARE_METATYPE(ControlStatus)

namespace {

// The one moment all statuses here are built around. It is passed in wherever the tested code
// needs the current time, so no result depends on when the test runs.
const QDateTime Now(QDate(2026, 1, 5), QTime(14, 0, 0));

// A running countdown with left seconds to go out of a 20-minute work period. The default of 754
// seconds reads as 12:34 (12 * 60 + 34).
ControlStatus working(qint64 left = 754)
{
    ControlStatus s;
    s.state = QStringLiteral("working");
    s.countdownRunning = true;
    // The deadline and the count describe the same moment: at Now both give left seconds. A row
    // that changes one has to keep the other in step, as the standing-still status below does by
    // clearing the deadline.
    s.nextBreakAt = Now.addSecs(left);
    s.workSecondsLeft = left;
    s.workPeriodSeconds = 1200;
    return s;
}

// A pause that ends at 14:30, half an hour after Now, with half of the work period used up.
// nextBreakAt is left unset, and statusJson() relies on that when it expects an empty string.
ControlStatus paused()
{
    ControlStatus s;
    s.state = QStringLiteral("paused");
    s.enabled = false;
    s.workSecondsLeft = 600;
    s.workPeriodSeconds = 1200;
    s.pausedUntil = Now.addSecs(1800);
    return s;
}

// Text that isn't a JSON object gives an empty object here, so broken output shows up as missing
// fields in the comparisons that follow rather than as an error at this point.
QJsonObject object(const QString &line)
{
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void barLine_data();
    void barLine();
    void statusJson();
    void peoplesTextsTranslated();
    void commands_data();
    void commands();
    void reasonsInTheUserLanguage_data();
    void reasonsInTheUserLanguage();
    void noticeInTheUserLanguage();
    void followPrintsChangesAndCountsLocally();
    void followEndsWhenTheProgramLeaves();
};

// In rows whose last column is true only that column counts: parse() returns once it has seen the
// error, so the action, minutes and json cells of those rows are never compared.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("error");

    QTest::newRow("plain start") << QStringList{} << Action::RunProgram << 0 << false << false;
    // This option adds to a plain start and names no action of its own. parse() checks its flag
    // separately and also that the help text keeps quiet about it.
    QTest::newRow("restarted copy") << QStringList{"--wait-for-lock"} << Action::RunProgram << 0 << false << false;
    QTest::newRow("status") << QStringList{"--status"} << Action::Status << 0 << false << false;
    QTest::newRow("status json") << QStringList{"--status", "--json"} << Action::Status << 0 << true << false;
    QTest::newRow("pause 30") << QStringList{"--pause", "30"} << Action::Pause << 30 << false << false;
    QTest::newRow("pause=1440") << QStringList{"--pause=1440"} << Action::Pause << 1440 << false << false;
    // "tomorrow" is carried as 0 minutes, the same value EngineControl::pause() takes for a pause
    // until the next day. That is why a typed 0 is refused further down instead of being read as a
    // length.
    QTest::newRow("pause tomorrow") << QStringList{"--pause", "tomorrow"} << Action::Pause << 0 << false << false;
    QTest::newRow("resume") << QStringList{"--resume"} << Action::Resume << 0 << false << false;
    QTest::newRow("reset") << QStringList{"--reset"} << Action::Reset << 0 << false << false;
    QTest::newRow("show") << QStringList{"--show"} << Action::Show << 0 << false << false;
    QTest::newRow("test alert") << QStringList{"--test-alert"} << Action::TestAlert << 0 << false << false;
    QTest::newRow("follow") << QStringList{"--follow"} << Action::Follow << 0 << false << false;
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << 0 << false << false;
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << 0 << false << false;

    // The rows from here to the restart one must all be refused. 0 and 1441 sit just outside the
    // accepted range, whose upper end, 1440 minutes or one day, passes above.
    QTest::newRow("pause 0") << QStringList{"--pause", "0"} << Action::Pause << 0 << false << true;
    QTest::newRow("pause 1441") << QStringList{"--pause", "1441"} << Action::Pause << 0 << false << true;
    QTest::newRow("pause words") << QStringList{"--pause", "soon"} << Action::Pause << 0 << false << true;
    QTest::newRow("pause without value") << QStringList{"--pause"} << Action::RunProgram << 0 << false << true;
    QTest::newRow("pause twice") << QStringList{"--pause", "5", "--pause", "6"} << Action::Pause << 0 << false << true;
    QTest::newRow("two actions") << QStringList{"--resume", "--reset"} << Action::Reset << 0 << false << true;
    QTest::newRow("json alone") << QStringList{"--json"} << Action::RunProgram << 0 << true << true;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::RunProgram << 0 << false << true;
    QTest::newRow("stray argument") << QStringList{"now"} << Action::RunProgram << 0 << false << true;
    QTest::newRow("restart with an action") << QStringList{"--wait-for-lock", "--show"} << Action::Show << 0 << false << true;

    // Qt's own options are the application object's, in each of the forms it reads.
    QTest::newRow("qt: -style") << QStringList{"-style", "fusion"} << Action::RunProgram << 0 << false << false;
    QTest::newRow("qt: -style=") << QStringList{"-style=fusion"} << Action::RunProgram << 0 << false << false;
    QTest::newRow("qt: --stylesheet") << QStringList{"--stylesheet", "my.qss"} << Action::RunProgram << 0 << false
                                      << false;
    // Mixes an option that takes the next argument as its value with one that takes none. Treating
    // both alike would either leave "xcb" as a stray argument or swallow "-reverse".
    QTest::newRow("qt: -platform, -reverse") << QStringList{"-platform", "xcb", "-reverse"} << Action::RunProgram << 0
                                             << false << false;
    QTest::newRow("qt: -session, -display, -qwindowgeometry")
        << QStringList{"-session", "1a2b", "-display", ":1", "-qwindowgeometry", "200x100+0+0"}
        << Action::RunProgram << 0 << false << false;
    // The argument after -qwindowtitle is its value even when it is spelled like one of the
    // program's own options, so this must stay a plain start and not become Show.
    QTest::newRow("qt: value that looks like ours") << QStringList{"-qwindowtitle", "--show"} << Action::RunProgram
                                                    << 0 << false << false;
    QTest::newRow("qt option beside an action") << QStringList{"-reverse", "--status"} << Action::Status << 0 << false
                                                << false;
    // The tolerance for Qt's options is exact: a flag that takes no value may not be given one,
    // and a name that merely begins like a known option, as in the next row, is still unknown.
    QTest::newRow("qt flag given a value") << QStringList{"-reverse=yes"} << Action::RunProgram << 0 << false << true;
    QTest::newRow("near a qt option") << QStringList{"-styles", "x"} << Action::RunProgram << 0 << false << true;
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, args);
    QFETCH(bool, error);
    // parseCommandLine() expects the program name first, as in the arguments of a process. The
    // rows leave it out to stay short.
    args.prepend(QStringLiteral("tolvane"));
    const CommandLineRequest request = parseCommandLine(args);
    QCOMPARE(!request.error.isEmpty(), error);
    if (error)
        return;
    QTEST(request.action, "action");
    QTEST(request.minutes, "minutes");
    QTEST(request.json, "json");
    // The expected value is read from the arguments themselves, so the table needs no column for
    // it. This holds as long as no row passes the option's name as the value of another option.
    QCOMPARE(request.waitForLock, args.contains(QStringLiteral("--wait-for-lock")));
    // The help text is checked after every successful parse, not just for --help, so a request has
    // to carry it whatever its action is. The option name is the failure message, which tells
    // which one is missing.
    for (const char *option : {"--status", "--json", "--pause", "--resume", "--reset", "--show", "--test-alert",
                               "--follow", "--help", "--version"})
        QVERIFY2(request.helpText.contains(QLatin1String(option)), option);
    QVERIFY(!request.helpText.contains(QStringLiteral("wait-for-lock")));
    QVERIFY2(request.helpText.startsWith(QStringLiteral("Usage: tolvane [options]\n")),
             qPrintable(request.helpText.left(80)));
}

void TestCommandLine::barLine_data()
{
    QTest::addColumn<ControlStatus>("status");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("percentage");

    // Variants of the two base statuses. This one has a full period left and neither a running
    // countdown nor a deadline, so time passing must not change what is shown.
    ControlStatus still = working();
    still.countdownRunning = false;
    still.nextBreakAt = QDateTime();
    still.workSecondsLeft = 1200;
    // Paused with no end time, which the bar shows as "off" instead of "paused" and a clock time.
    ControlStatus off = paused();
    off.pausedUntil = QDateTime();
    ControlStatus alert = working(0);
    alert.state = QStringLiteral("alert");
    alert.countdownRunning = false;
    ControlStatus held = alert;
    held.state = QStringLiteral("held");
    // 3 * 3600 + 62 is 10862 seconds, or 3:01:02. It checks that hours appear only when needed and
    // that minutes and seconds are then padded to two digits.
    ControlStatus long_ = working(3 * 3600 + 62);
    long_.workPeriodSeconds = 4 * 3600;

    // The percentage is the used part of the period: (1200 - 754) / 1200 is 37.2 %, shown as 37.
    // In the next row 34 more seconds have passed, 720 are left, and 480 / 1200 gives 40.
    QTest::newRow("counting") << working() << 0 << "12:34" << "working" << 37;
    QTest::newRow("counted locally") << working() << 34 << "12:00" << "working" << 40;
    // 900 seconds later the deadline is 146 seconds in the past. The count stops at 00:00 and the
    // percentage at 100 instead of running below zero and above the full period.
    QTest::newRow("past the time") << working() << 900 << "00:00" << "working" << 100;
    QTest::newRow("standing still") << still << 30 << "20:00" << "working" << 0;
    // (14400 - 10862) / 14400 is 24.57 %, so the expected 24 fixes that the fraction is cut off
    // and not rounded.
    QTest::newRow("hours") << long_ << 0 << "3:01:02" << "working" << 24;
    // Half of the period is used in this status, yet a paused bar shows 0 and not 50.
    QTest::newRow("paused") << paused() << 0 << "paused " + Now.addSecs(1800).toString("HH:mm") << "paused" << 0;
    QTest::newRow("off") << off << 0 << "off" << "paused" << 0;
    QTest::newRow("alert") << alert << 0 << "break" << "alert" << 100;
    QTest::newRow("held") << held << 0 << "held" << "held" << 100;
}

// The status stays as it was read while the time handed over moves on by secondsLater. This is how
// a client counts down between two reads.
void TestCommandLine::barLine()
{
    QFETCH(ControlStatus, status);
    QFETCH(int, secondsLater);
    const QJsonObject line = object(StatusText::barLine(status, Now.addSecs(secondsLater)));
    QTEST(line.value("text").toString(), "text");
    QTEST(line.value("class").toString(), "cls");
    QTEST(line.value("percentage").toInt(), "percentage");
    QVERIFY(!line.value("tooltip").toString().isEmpty());
}

void TestCommandLine::statusJson()
{
    const QJsonObject json = object(StatusText::json(paused(), Now));
    QCOMPARE(json.value("state").toString(), QStringLiteral("paused"));
    // The default passed to toBool() is the opposite of the expected value, so a missing field
    // fails the check instead of passing as false.
    QCOMPARE(json.value("enabled").toBool(true), false);
    QCOMPARE(QDateTime::fromString(json.value("pausedUntil").toString(), Qt::ISODate), Now.addSecs(1800));
    // Holds for an empty value as well as for an absent field, since both read as an empty string.
    QCOMPARE(json.value("nextBreakAt").toString(), QString());
    QCOMPARE(json.value("workSecondsLeft").toInt(), 600);
    QVERIFY(StatusText::plain(paused(), Now).contains(QStringLiteral("paused until: ")));
}

// The help, the errors, the plain status and the tooltip speak the user's language;
// option names, JSON fields and state words stay as scripts read them.
void TestCommandLine::peoplesTextsTranslated()
{
    // Puts a visible mark before every text it is asked to translate. A text that skipped
    // translation lacks the mark, and a word that must stay fixed can be seen to have none.
    const Translator german = [](const QString &text) -> QString { return QStringLiteral("de:") + text; };
    const QStringList askHelp{QStringLiteral("tolvane"), QStringLiteral("--help")};
    const CommandLineRequest help = parseCommandLine(askHelp, german);
    QVERIFY2(help.helpText.startsWith(QStringLiteral("de:Usage: tolvane [options]\n")), qPrintable(help.helpText));
    QVERIFY(help.helpText.contains(QStringLiteral("\nde:Options:\n")));
    QVERIFY(help.helpText.contains(QStringLiteral("--status")));
    QVERIFY(help.helpText.contains(QStringLiteral("de:Show this help.")));
    // Without translation the description would follow the padding after the option name, that is,
    // a space. With it "de:" stands in between, so the version with a leading space must not
    // occur.
    QVERIFY(!help.helpText.contains(QStringLiteral(" Show this help.")));
    const QStringList extra{QStringLiteral("tolvane"), QStringLiteral("extra")};
    const CommandLineRequest bad = parseCommandLine(extra, german);
    QCOMPARE(bad.error, QStringLiteral("de:Unexpected argument: extra"));

    const QString plain = StatusText::plain(paused(), Now, german);
    QVERIFY2(plain.startsWith(QStringLiteral("de:state: paused\nde:enabled: no\nde:paused until: ")), qPrintable(plain));
    const QJsonObject line = object(StatusText::barLine(paused(), Now, german));
    QVERIFY(line.value("tooltip").toString().startsWith(QStringLiteral("de:Paused until ")));
    // Bar styles match on this word, so it carries no mark even though the tooltip of the same
    // line does.
    QCOMPARE(line.value("class").toString(), QStringLiteral("paused"));
    QCOMPARE(object(StatusText::barLineNotRunning(german)).value("tooltip").toString(),
             QStringLiteral("de:Tolvane is not running"));
}

void TestCommandLine::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("outcome"); // of the call, when running
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("printsOut");

    const int done = int(ControlClient::Outcome::Done), refused = int(ControlClient::Outcome::Refused);
    QTest::newRow("pause") << QStringList{"--pause", "30"} << true << done << 0 << false;
    QTest::newRow("pause refused") << QStringList{"--pause", "30"} << true << refused << 1 << false;
    QTest::newRow("status") << QStringList{"--status"} << true << done << 0 << true;
    QTest::newRow("status json") << QStringList{"--status", "--json"} << true << done << 0 << true;
    // The outcome cell says Done here although the exit code is 1: the failure has to come from
    // the program not running, whatever the prepared reply holds.
    for (const QStringList &args : {QStringList{"--status"}, QStringList{"--pause", "tomorrow"}, QStringList{"--resume"},
                                    QStringList{"--reset"}, QStringList{"--show"}, QStringList{"--test-alert"}})
        QTest::addRow("%s not running", qPrintable(args.first())) << args << false << done << 1 << false;
}

// Runs one parsed request against the fake client and checks the exit code, which of the two
// streams was written to and, for a pause, what reached the client.
void TestCommandLine::commands()
{
    QFETCH(QStringList, args);
    QFETCH(bool, running);
    QFETCH(int, outcome);
    FakeControlClient client;
    client.running = running;
    client.current = paused();
    // The message is set for successful rows too. They must still leave the error stream empty, so
    // the text may be printed only when the outcome is a failure.
    client.nextReply = {ControlClient::Outcome(outcome), QStringLiteral("The break alert is open.")};
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const CommandLineRequest request = parseCommandLine(QStringList{"tolvane"} + args);
    const int code = runControlCommand(request, client, outStream, errStream, Now);
    QTEST(code, "exitCode");
    QTEST(!out.isEmpty(), "printsOut");
    // Every failure says why, on one line.
    QCOMPARE(err.count(u'\n'), code == 0 ? 0 : 1);
    // A refused pause counts here as well, since the request is sent before the refusal comes
    // back. value(0) yields a default pair if no call was made, so that case fails the comparison
    // instead of reading past the end.
    if (request.action == Action::Pause && running)
        QCOMPARE(client.calls.value(0).second, request.minutes);
    if (request.json)
        QCOMPARE(object(out).value("state").toString(), QStringLiteral("paused"));
}

namespace {

// Loads the real language file, so the expected sentences in the tests below must match its
// wording exactly and change along with it. The path is built from TOLVANE_SOURCE_DIR, which the
// test run has to set.
LanguageEngine shippedGerman()
{
    LanguageEngine german(qEnvironmentVariable("TOLVANE_SOURCE_DIR") + QStringLiteral("/resources"), {});
    german.LoadLanguage(QStringLiteral("German.lang.txt"));
    return german;
}

} // namespace

// The running copy says why in English; the command line prints it in the language
// the settings name, with what fills it (a number, the system's reason) as given.
void TestCommandLine::reasonsInTheUserLanguage_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line");
    QTest::newRow("refused while the alert is open")
        << int(ControlClient::Outcome::Refused) << QStringLiteral("The break alert is open; pause once it has closed.")
        << QStringList() << QStringLiteral("tolvane: Die Pausenmeldung ist offen; pausieren Sie, wenn sie geschlossen ist.");
    // The sentence is looked up with its %1 still in place and the value is put in afterwards.
    // Filling it first would give a text that the language file has no entry for.
    QTest::newRow("no answer in time") << int(ControlClient::Outcome::NoAnswer)
                                       << QStringLiteral("Tolvane did not answer within %1 seconds.") << QStringList{"5"}
                                       << QStringLiteral("tolvane: Tolvane hat nicht innerhalb von 5 Sekunden geantwortet.");
    // The system's reason is not read as a placeholder.
    QTest::newRow("reason holding %1") << int(ControlClient::Outcome::NotRunning) << QStringLiteral("No session bus: %1")
                                       << QStringList{"%1 not found"} << QStringLiteral("tolvane: Kein Sitzungsbus: %1 not found");
    // A sentence without a translation falls back to the English one rather than to an empty line.
    QTest::newRow("a reason the language has not") << int(ControlClient::Outcome::Refused)
                                                   << QStringLiteral("Not paused.") << QStringList()
                                                   << QStringLiteral("tolvane: Not paused.");
}

void TestCommandLine::reasonsInTheUserLanguage()
{
    QFETCH(int, outcome);
    QFETCH(QString, sentence);
    QFETCH(QStringList, values);
    const LanguageEngine german = shippedGerman();
    FakeControlClient client;
    client.nextReply = {ControlClient::Outcome(outcome), Sentence(sentence, values)};
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const CommandLineRequest request = parseCommandLine({"tolvane", "--pause", "30"});
    // Each outcome in the table is a failure, and all of them end in exit code 1. Only the printed
    // line tells them apart.
    QCOMPARE(runControlCommand(request, client, outStream, errStream, Now, german.translator()), 1);
    QTEST(err.trimmed(), "line");
}

void TestCommandLine::noticeInTheUserLanguage()
{
    const LanguageEngine german = shippedGerman();
    setUserNoticeLanguage(german.translator());
    // The expectation has to be set before the notice is issued. QTest compares the whole text and
    // fails the test if the message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "Tolvane: der Nicht-stören-Zustand des Desktops kann nicht gelesen werden "
                                       "(no reply); Pausen werden dafür nicht zurückgehalten");
    userNotice({QStringLiteral("the desktop's do-not-disturb state cannot be read (%1); breaks are not held for it"),
                {QStringLiteral("no reply")}});
    // The notice language outlives the call that sets it, so it is cleared here. The English
    // message expected next shows that the reset took effect.
    setUserNoticeLanguage({});
    QTest::ignoreMessage(QtWarningMsg, "Tolvane: the control object /a is taken");
    userNotice({QStringLiteral("the control object %1 is taken"), {QStringLiteral("/a")}});
}

void TestCommandLine::followPrintsChangesAndCountsLocally()
{
    FakeControlClient client;
    client.current = working();
    // The follower's clock reads this variable by reference, so assigning to it moves the
    // follower's time without waiting.
    QDateTime now = Now;
    QStringList lines;
    StatusFollower follower(client, [&now] { return now; }, [&lines](const QString &line) { lines << line; });
    Sentence error;
    QVERIFY(follower.start(error));
    QCOMPARE(lines.size(), 1);
    QVERIFY(follower.countdownTimerActive());

    // Seconds go by: a line each, worked out here, without asking the program.
    const int reads = client.statusReads;
    // Steps the countdown by hand, one second per tick. After three steps 754 - 3 = 751 seconds
    // are left, which reads 12:31, and the first line plus three more makes four.
    for (int i = 1; i <= 3; ++i) {
        now = Now.addSecs(i);
        follower.countdownTick();
    }
    QCOMPARE(lines.size(), 4);
    QCOMPARE(object(lines.last()).value("text").toString(), QStringLiteral("12:31"));
    follower.countdownTick(); // the same second again prints nothing
    QCOMPARE(lines.size(), 4);
    // The number of reads has not moved since before the ticks, which proves that the lines were
    // worked out from the status already held.
    QCOMPARE(client.statusReads, reads);

    // A pause is announced: one line, and no countdown to step.
    client.announce(paused());
    QCOMPARE(lines.size(), 5);
    QCOMPARE(object(lines.last()).value("class").toString(), QStringLiteral("paused"));
    QVERIFY(!follower.countdownTimerActive());
    client.announce(paused()); // told again of the same: nothing new to print
    QCOMPARE(lines.size(), 5);
}

void TestCommandLine::followEndsWhenTheProgramLeaves()
{
    FakeControlClient client;
    client.running = false;
    QStringList lines;
    {
        // This follower lives in its own block so that it is gone before the client starts to run.
        // The announcements below then reach only the second one.
        StatusFollower follower(client, [] { return Now; }, [&lines](const QString &line) { lines << line; });
        Sentence error;
        QVERIFY(!follower.start(error));
        QVERIFY(!error.isEmpty());
    }
    client.running = true;
    client.current = working();
    StatusFollower follower(client, [] { return Now; }, [&lines](const QString &line) { lines << line; });
    QSignalSpy ended(&follower, &StatusFollower::ended);
    Sentence error;
    QVERIFY(follower.start(error));
    // Leaving must end the follower exactly once, with 1 as the argument of ended(), after a last
    // line of class "stopped" that replaces the old countdown in the bar.
    client.leave();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().first().toInt(), 1);
    QCOMPARE(object(lines.last()).value("class").toString(), QStringLiteral("stopped"));
    QVERIFY(!follower.countdownTimerActive());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
