#include "ui/HandlerGuard.h"

#include "core/TolvaneError.h"

#include <QMessageBox>

bool runGuarded(const std::function<void()> &handler, const ErrorReporter &report)
{
    QString message;
    QString shown;
    try {
        handler();
        return true;
    } catch (const TolvaneError &error) {
        message = error.message();
        shown = error.userMessage();
    } catch (const std::exception &error) {
        message = shown = QString::fromLocal8Bit(error.what());
    }
    // The log in English; the user in the user's language.
    qWarning("%s", qPrintable(message));
    if (report)
        report(shown);
    return false;
}

ErrorReporter messageBoxReporter(const QString &title)
{
    return [title](const QString &message) { QMessageBox::critical(nullptr, title, message); };
}

void showPlainWarning(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok);
    // Text from the web service: never markup, never a link.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.exec();
}
