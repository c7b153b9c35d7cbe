/*
 * Builds message boxes that are opened with show(), so the caller goes on at once and hears of the
 * outcome through the finished signal. makeBox() holds the set-up both kinds share. The boxes
 * delete themselves on closing, so a returned pointer must not be used after that.
 */
#include "ui/OpenMessages.h"

#include "ui/EnterOnButton.h"
#include "ui/KeyboardAccess.h"

#include <QWidget>

namespace {

QMessageBox *makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                     QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    pressFocusedButtonOnEnter(box);
    // Comes after the text and buttons are in place, since it gives the button captions their
    // letters.
    prepareKeyboardAccess(box);
    return box;
}

} // namespace

QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                         std::function<void()> closed)
{
    QMessageBox *box = makeBox(parent, icon, title, text, QMessageBox::Ok);
    if (closed)
        QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)] { closed(); });
    box->show();
    return box;
}

QMessageBox *openQuestion(QWidget *parent, const QString &title, const QString &question, ConfirmAnswer answer)
{
    QMessageBox *box = makeBox(parent, QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    // Only a click on Yes gives true; closing the box with Escape counts as no.
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)](int) {
        if (answer)
            answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->show();
    return box;
}
