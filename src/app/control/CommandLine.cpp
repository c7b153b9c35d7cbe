/*
 * Turns the argument list into a request without acting on it: options are declared in a table,
 * parsed, then checked for combinations and for the pause value. The first problem found fills
 * error and ends the parsing. Fields set before that point keep their values, so a caller has to
 * look at error before it trusts action or minutes.
 */
#include "app/control/CommandLine.h"

#include "app/engine/PauseTimes.h"
#include "platform/InstanceLock.h"

#include <QCommandLineParser>

namespace {

using Action = CommandLineRequest::Action;

// Ties an option to its action, so that registering the options and finding the chosen one run
// over the same table.
struct ActionOption {
    Action action;
    QCommandLineOption option;
};

} // namespace

CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    CommandLineRequest request;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Break reminder in the tray. With an option, it asks the running copy instead of starting."));
    // Makes "-pause 30" mean the same as "--pause 30" instead of a cluster of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    // The order matters in one place: the pause value is read below through index 1, so Pause has
    // to stay second.
    const QList<ActionOption> actions{
        {Action::Status, QCommandLineOption(QStringLiteral("status"), QStringLiteral("Show the running copy's state."))},
        {Action::Pause, QCommandLineOption(QStringLiteral("pause"),
                                           QStringLiteral("Pause breaks for MINUTES (1-1440) or until tomorrow."),
                                           QStringLiteral("MINUTES|tomorrow"))},
        {Action::Resume, QCommandLineOption(QStringLiteral("resume"), QStringLiteral("End a pause now."))},
        {Action::Reset, QCommandLineOption(QStringLiteral("reset"), QStringLiteral("Start the work time again."))},
        {Action::Show, QCommandLineOption(QStringLiteral("show"), QStringLiteral("Show the status window."))},
        {Action::TestAlert, QCommandLineOption(QStringLiteral("test-alert"), QStringLiteral("Show the break alert."))},
        {Action::Follow, QCommandLineOption(QStringLiteral("follow"),
                                            QStringLiteral("Print one JSON line for a status bar at each change and "
                                                           "each second of the countdown, until ended."))},
        {Action::Help, QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Show this help."))},
        {Action::Version, QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                             QStringLiteral("Show the version."))},
    };
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("With --status: print it as JSON."));
    // QCommandLineOption takes names without leading dashes, so the first two characters of the
    // shared constant are cut off.
    QCommandLineOption waitForLock(QString::fromLatin1(WaitForLockArgument).mid(2));
    waitForLock.setFlags(QCommandLineOption::HiddenFromHelp);

    for (const ActionOption &a : actions)
        parser.addOption(a.option);
    parser.addOption(json);
    parser.addOption(waitForLock);
    // Taken after every option is added, since the text lists only those known by then, and before
    // parsing, so it is filled even when the arguments are bad.
    request.helpText = parser.helpText();

    // parse() only reports failure, whereas process() would print a message and exit by itself. An
    // unknown option or "--pause" without a value ends here.
    if (!parser.parse(arguments)) {
        request.error = parser.errorText();
        return request;
    }
    // Catches words given without dashes, such as "status".
    if (!parser.positionalArguments().isEmpty()) {
        request.error = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().first();
        return request;
    }
    // Counts different options, not repetitions: "--show --show" is one, "--show --reset" is two
    // and is refused below.
    int chosen = 0;
    for (const ActionOption &a : actions) {
        if (parser.isSet(a.option)) {
            request.action = a.action;
            ++chosen;
        }
    }
    // The lock-waiting option belongs to a normal program start, so it is refused beside even a
    // single action.
    if (chosen > 1 || (chosen == 1 && parser.isSet(waitForLock))) {
        request.error = QStringLiteral("Give one option at a time.");
        return request;
    }
    request.waitForLock = parser.isSet(waitForLock);
    request.json = parser.isSet(json);
    // With "--json" alone the action is still RunProgram, so that is refused too.
    if (request.json && request.action != Action::Status) {
        request.error = QStringLiteral("--json goes with --status.");
        return request;
    }
    if (request.action == Action::Pause) {
        // One entry for each time the option was given: "--pause 10 --pause 20" yields two values
        // and fails both size checks below.
        const QStringList values = parser.values(actions.at(1).option);
        const QString value = values.value(0).trimmed();
        bool ok = false;
        // For text such as "tomorrow" or "90m" the conversion clears ok, so a partly numeric value
        // is not accepted as minutes.
        const int minutes = value.toInt(&ok);
        if (values.size() == 1 && value.compare(QStringLiteral("tomorrow"), Qt::CaseInsensitive) == 0) {
            // Zero can stand for "tomorrow" because the numeric branch starts at 1; "--pause 0"
            // itself ends in the error.
            request.minutes = 0;
        } else if (values.size() == 1 && ok && minutes >= 1 && minutes <= PauseTimes::MaxMinutes) {
            request.minutes = minutes;
        } else {
            request.error = QStringLiteral("--pause takes minutes from 1 to 1440, or \"tomorrow\".");
        }
    }
    return request;
}
