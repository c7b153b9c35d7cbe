#pragma once

#include "ui/DialogContext.h"

#include <QIcon>
#include <QString>
#include <QUrl>

#include <functional>

// What the about box is given by the program. Empty callables fall back to the
// real thing (system randomness, a monotonic clock, an error box).
struct AboutServices : DialogContext {
    QIcon appIcon;
    std::function<void(const QString &title, const QString &text)> showError;
    std::function<int(int bound)> random;
    std::function<quint32()> tickCount;
};
