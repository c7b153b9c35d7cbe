#pragma once

#include <QString>
#include <functional>

// Shows an error to the user (a message box in the program, a recorder in tests).
using ErrorReporter = std::function<void(const QString &message)>;

// Runs a handler and stops any exception at the edge of the event loop: the
// failure's message goes to report. Returns false when the handler failed.
bool runGuarded(const std::function<void()> &handler, const ErrorReporter &report);

// The program's reporter: an error box with the given title.
ErrorReporter messageBoxReporter(const QString &title);

// The program's notice box: a warning with one OK button, the text shown as plain text.
void showPlainWarning(const QString &title, const QString &text);
