#pragma once

#include <QString>

// Loads Qt's own translations (standard buttons, file and colour dialogs) for the
// locale ("de_DE") from where Qt keeps them, and installs them for the application.
// False when the locale is empty or they are not installed: Qt's texts stay English.
bool installQtTranslations(const QString &localeName);
