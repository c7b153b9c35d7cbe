#pragma once

#include "online/ServicePost.h"
#include "ui/DialogContext.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

// What the feedback form is given by the program. Empty callables fall back to
// the real thing where there is one (the system beep, a message box).
struct FeedbackServices : DialogContext {
    // Posts the fields to the service path without blocking the caller; done runs
    // on the caller's thread, and not at all once context is gone.
    std::function<void(const QString &path, const QStringList &fields, QObject *context,
                       std::function<void(const PostOutcome &)> done)>
        post;
    std::function<void()> beep;
    std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text)> showMessage;
};
