#pragma once

#include "core/Translator.h"

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct CommandLineRequest {
    enum class Action { RunProgram, Help, Version, Status, Pause, Resume, Reset, Show, TestAlert, Follow };
    Action action = Action::RunProgram;
    bool json = false;       // --status --json
    int minutes = 0;         // --pause: 1..1440, 0 for "tomorrow"
    bool waitForLock = false; // a restarted copy
    QString error;           // bad arguments: one line for stderr
    QString helpText;        // for --help
};

// Parses the whole argument list (the program's name first). Only one action at a
// time; anything unknown or out of range sets error. The help and the errors are in
// translate's language.
CommandLineRequest parseCommandLine(const QStringList &arguments, const Translator &translate = {});

// Exit codes of a command-line call.
namespace ExitCode {
inline constexpr int Done = 0;
inline constexpr int NotRunning = 1; // Tolvane is not running, or there is no session bus
inline constexpr int BadArguments = 2;
} // namespace ExitCode
