#pragma once

#include "core/Translator.h"

#include <QString>

#include <functional>

class QSystemTrayIcon;
class QWidget;

namespace ActivityNotice {

// The English text, passed through the language before it is shown.
QString text();

// Tells the user, without stopping anything, that activity cannot be seen and the
// work time counts without idle detection: a balloon from the tray icon, or, with
// no tray, a message over the status window.
void show(const Translator &translate, const QString &title, QSystemTrayIcon *tray,
          QWidget *statusWindow);

} // namespace ActivityNotice
