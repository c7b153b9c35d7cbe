#pragma once

#include "core/Translator.h"
#include "ui/HandlerGuard.h"
#include "ui/OpenMessages.h"

#include <QString>
#include <QUrl>

#include <functional>

// What every dialog is handed by the program: the start-up values it shows, the
// user's language, the desktop's "open", the question box and the error report.
// A dialog's own services add what only it needs.
struct DialogContext {
    QString companyName;
    QString productName;
    QString appName;
    QString appVersion;
    QString programFolder; // holds license.txt, the icons and the languages
    QString serviceHost;
    Translator translate;
    // The desktop's "open": web pages in the browser, files in their default viewer.
    std::function<void(const QUrl &)> openUrl;
    // Yes or no, answered later; an empty one answers "no".
    ConfirmPrompt confirm;
    ErrorReporter reportError;
};
