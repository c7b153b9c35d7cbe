#include "ui/EnterOnButton.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

// Sees the key only after the focused widget has passed it on to the dialog, so a
// button that handles Enter itself (the default one) is not pressed twice.
class EnterOnButtonFilter final : public QObject {
public:
    explicit EnterOnButtonFilter(QDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_dialog || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Check boxes keep handing Enter to the default button, as everywhere else.
        QWidget *focus = m_dialog->focusWidget();
        auto *button = qobject_cast<QPushButton *>(focus) ? static_cast<QAbstractButton *>(focus)
                                                            : qobject_cast<QToolButton *>(focus);
        if (!button || !button->isVisible() || !m_dialog->isAncestorOf(button))
            return false;
        if (button->isEnabled())
            button->click();
        return true;
    }

private:
    QDialog *m_dialog = nullptr;
};

} // namespace

void pressFocusedButtonOnEnter(QDialog *dialog)
{
    dialog->installEventFilter(new EnterOnButtonFilter(dialog));
}
