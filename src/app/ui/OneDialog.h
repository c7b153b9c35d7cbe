#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// The tray menu's dialogs that exist once at a time, none of them modal: the alert and
// the tray menu keep working whatever is open, and a second click on the menu item
// brings the open dialog forward instead of making another.
namespace OneDialog {

inline void bringForward(QDialog *dialog)
{
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// Brings the open dialog of this kind forward; false when there is none.
template <typename Dialog>
bool raiseOpen(const QList<QPointer<QDialog>> &open)
{
    for (const QPointer<QDialog> &dialog : open) {
        if (auto *found = qobject_cast<Dialog *>(dialog.data())) {
            bringForward(found);
            return true;
        }
    }
    return false;
}

// Shows a new dialog that deletes itself on close and goes with its owner.
inline void show(QList<QPointer<QDialog>> &open, QDialog *dialog)
{
    open.removeAll(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    open.append(dialog);
    bringForward(dialog);
}

} // namespace OneDialog
