/*
 * Puts questions and choices to the user. The question box hands its answer to a callback, while
 * both pickers wait in an event loop of their own and return the choice, so other events still run
 * before they return.
 */
#include "app/ui/DesktopDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>

namespace DesktopDialogs {

void confirm(QWidget *parent, const QString &question, ConfirmAnswer answer)
{
    // The program's name, as start-up gave it to the application.
    openQuestion(parent, QGuiApplication::applicationName(), question, std::move(answer));
}

std::optional<QString> pickSoundFile(QWidget *parent, const QString &filterName)
{
    QFileDialog dialog(parent);
    // Blocks only the dialog that asked: the alert stays usable meanwhile.
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    // Qt takes the patterns from the parentheses: a filterName of "Sounds" becomes "Sounds (*.wav
    // *.mp3)".
    dialog.setNameFilter(filterName + QStringLiteral(" (*.wav *.mp3)"));
    // ExistingFile allows one file, so the first entry is the whole choice; the empty check guards
    // constFirst().
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> pickColor(QWidget *parent, const QColor &initial)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

} // namespace DesktopDialogs
