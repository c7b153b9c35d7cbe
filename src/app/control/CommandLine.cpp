/*
 * Turns the program's arguments into a CommandLineRequest and carries out none of the actions
 * itself. Qt's own options are stripped first, QCommandLineParser reads the rest against one table
 * of actions, and a chain of checks follows. The first check that fails fills request.error and
 * returns, so a caller must look at error before the other fields, which may be half filled by
 * then. The help text is built before parsing and is there even after an error.
 */
#include "app/control/CommandLine.h"

#include "engine/PauseTimes.h"
#include "platform/InstanceLock.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>

namespace {

using Action = CommandLineRequest::Action;

// Ties an option to its action, so that one table serves both to register the options and to find
// out which was given.
struct ActionOption {
    Action action;
    QCommandLineOption option;
};

// The standard options Qt's application object takes for itself (and removes from
// the arguments it is given), with whether a value follows. Written -name or --name,
// and the valued ones also -name=value.
struct QtOption {
    QLatin1StringView name;
    // Decides whether the argument after a bare -name is dropped with it.
    bool takesValue;
};
// Names are compared exactly, case included. An option of the program's own with one of these
// names would be removed before the parser saw it.
constexpr QtOption QtOptions[] = {
    {QLatin1StringView("platform"), true},     {QLatin1StringView("platformpluginpath"), true},
    {QLatin1StringView("platformtheme"), true}, {QLatin1StringView("plugin"), true},
    {QLatin1StringView("qwindowgeometry"), true}, {QLatin1StringView("qwindowicon"), true},
    {QLatin1StringView("qwindowtitle"), true},  {QLatin1StringView("session"), true},
    {QLatin1StringView("display"), true},      {QLatin1StringView("geometry"), true},
    {QLatin1StringView("title"), true},        {QLatin1StringView("icon"), true},
    {QLatin1StringView("name"), true},         {QLatin1StringView("visual"), true},
    {QLatin1StringView("style"), true},        {QLatin1StringView("stylesheet"), true},
    {QLatin1StringView("qmljsdebugger"), true}, {QLatin1StringView("reverse"), false},
    {QLatin1StringView("nograb"), false},      {QLatin1StringView("dograb"), false},
    {QLatin1StringView("sync"), false},        {QLatin1StringView("widgetcount"), false},
    {QLatin1StringView("testability"), false},
};

// The arguments without Qt's own options, which are left to the application object.
QStringList withoutQtOptions(const QStringList &arguments)
{
    // For example, {"tolvane", "-style", "fusion", "--status"} becomes {"tolvane", "--status"}.
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // The first entry is the program's name, which the parser expects to find there and skips.
        if (i == 0 || !arg.startsWith(u'-') || arg == QLatin1String("--")) {
            kept << arg;
            continue;
        }
        // "--style=fusion" gives bare "style=fusion" and name "style". The views point into arg,
        // which the caller's list keeps alive.
        const QStringView bare = QStringView(arg).mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype equals = bare.indexOf(u'=');
        const QStringView name = equals < 0 ? bare : bare.left(equals);
        const auto qt = std::find_if(std::begin(QtOptions), std::end(QtOptions),
                                     [name](const QtOption &o) { return name == o.name; });
        // A flag written with a value, such as "-sync=1", is not a form Qt takes; it stays, and
        // the parser reports it as unknown.
        if (qt == std::end(QtOptions) || (equals >= 0 && !qt->takesValue)) {
            kept << arg;
            continue;
        }
        // "-style=fusion" carries its value along, so nothing more is skipped. If a bare name
        // comes last, the index just runs past the end and the loop stops.
        if (qt->takesValue && equals < 0)
            ++i; // its value
    }
    return kept;
}

} // namespace

CommandLineRequest parseCommandLine(const QStringList &arguments, const Translator &tr)
{
    CommandLineRequest request;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr(QStringLiteral("Break reminder in the tray. With an option, it asks the running copy instead of starting.")));
    // Without this, "-status" would be read as a bundle of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // The pause entry must stay second, because its values are fetched with actions.at(1) further
    // down.
    const QList<ActionOption> actions{
        {Action::Status, QCommandLineOption(QStringLiteral("status"), tr(QStringLiteral("Show the running copy's state.")))},
        {Action::Pause, QCommandLineOption(QStringLiteral("pause"),
                                           tr(QStringLiteral("Pause breaks for MINUTES (1-1440) or until tomorrow.")),
                                           QStringLiteral("MINUTES|tomorrow"))},
        {Action::Resume, QCommandLineOption(QStringLiteral("resume"), tr(QStringLiteral("End a pause now.")))},
        {Action::Reset, QCommandLineOption(QStringLiteral("reset"), tr(QStringLiteral("Start the work time again.")))},
        {Action::Show, QCommandLineOption(QStringLiteral("show"), tr(QStringLiteral("Show the status window.")))},
        {Action::TestAlert, QCommandLineOption(QStringLiteral("test-alert"), tr(QStringLiteral("Show the break alert.")))},
        {Action::Follow, QCommandLineOption(QStringLiteral("follow"),
                                            tr(QStringLiteral("Print one JSON line for a status bar at each change and "
                                                              "each second of the countdown, until ended.")))},
        {Action::Help, QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                          tr(QStringLiteral("Show this help.")))},
        {Action::Version, QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                             tr(QStringLiteral("Show the version.")))},
    };
    const QCommandLineOption json(QStringLiteral("json"), tr(QStringLiteral("With --status: print it as JSON.")));
    // QCommandLineOption takes names without their dashes, so the first two characters of the
    // shared constant are cut off.
    QCommandLineOption waitForLock(QString::fromLatin1(WaitForLockArgument).mid(2));
    waitForLock.setFlags(QCommandLineOption::HiddenFromHelp);

    for (const ActionOption &a : actions)
        parser.addOption(a.option);
    // Kept out of the table so that neither counts as an action in the tally below. Both must be
    // added before helpText() is called, as every known option is looked at there.
    parser.addOption(json);
    parser.addOption(waitForLock);
    // Qt names the program after its file, or "<executable_name>" while there is no
    // application object yet (as here): the usage line says the command's name.
    request.helpText = parser.helpText();
    // Replaces everything up to the first line break, so only the usage line changes.
    request.helpText.replace(0, request.helpText.indexOf(u'\n'),
                             tr(QStringLiteral("Usage: %1")).arg(QStringLiteral("tolvane [options]")));
    // Qt's own heading; the option names stay as they are typed.
    request.helpText.replace(QStringLiteral("\nOptions:\n"), u'\n' + tr(QStringLiteral("Options:")) + u'\n');

    // parse() only records an error, whereas process() would print it and end the program.
    if (!parser.parse(withoutQtOptions(arguments))) {
        request.error = parser.errorText();
        return request;
    }
    if (!parser.positionalArguments().isEmpty()) {
        request.error = tr(QStringLiteral("Unexpected argument: %1")).arg(parser.positionalArguments().first());
        return request;
    }
    // Counts different actions, not occurrences: "--status --status" gives 1, "--status --reset"
    // gives 2. With none given, request.action keeps its default.
    int chosen = 0;
    for (const ActionOption &a : actions) {
        if (parser.isSet(a.option)) {
            request.action = a.action;
            ++chosen;
        }
    }
    // Waiting for the lock belongs to a copy that is starting, so it cannot be joined with an
    // action.
    if (chosen > 1 || (chosen == 1 && parser.isSet(waitForLock))) {
        request.error = tr(QStringLiteral("Give one option at a time."));
        return request;
    }
    request.waitForLock = parser.isSet(waitForLock);
    request.json = parser.isSet(json);
    if (request.json && request.action != Action::Status) {
        request.error = tr(QStringLiteral("--json goes with --status."));
        return request;
    }
    if (request.action == Action::Pause) {
        // Every value given is collected, so "--pause 5 --pause 10" yields two and ends in the
        // error instead of one silently winning.
        const QStringList values = parser.values(actions.at(1).option);
        const QString value = values.value(0).trimmed();
        bool ok = false;
        const int minutes = value.toInt(&ok);
        // Text that is no whole number, or one too big for an int, leaves ok false. "90" passes as
        // 90, while "0" and "1.5" are refused.
        if (values.size() == 1 && value.compare(QStringLiteral("tomorrow"), Qt::CaseInsensitive) == 0) {
            // 0 stands for "until tomorrow"; it cannot clash with a typed number, since those
            // start at 1.
            request.minutes = 0;
        } else if (values.size() == 1 && ok && minutes >= 1 && minutes <= PauseTimes::MaxMinutes) {
            request.minutes = minutes;
        } else {
            // The upper limit is spelled out in this text, so it has to change together with
            // PauseTimes::MaxMinutes.
            request.error = tr(QStringLiteral("--pause takes minutes from 1 to 1440, or \"tomorrow\"."));
        }
    }
    return request;
}
