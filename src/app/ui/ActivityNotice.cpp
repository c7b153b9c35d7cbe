/*
 * Tells the user that idle detection is not available, through the tray icon if there is one and
 * otherwise in a message box; neither way waits for an answer.
 */
#include "app/ui/ActivityNotice.h"

#include <QMessageBox>
#include <QSystemTrayIcon>

namespace ActivityNotice {

QString text()
{
    return QStringLiteral("Mouse and keyboard activity cannot be seen on this desktop. "
                          "The work time counts down without idle detection.");
}

void show(const Translator &translate, const QString &title, QSystemTrayIcon *tray,
          QWidget *statusWindow)
{
    const QString message = translate ? translate(text()) : text();
    if (tray) {
        tray->showMessage(title, message, QSystemTrayIcon::Warning);
        return;
    }
    // Not modal: the program goes on counting while the message is up.
    auto *box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, statusWindow);
    // show() returns at once and no pointer is kept, so the box must delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

} // namespace ActivityNotice
