#include "dialogs/EnterOnButton.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>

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
        auto *button = qobject_cast<QAbstractButton *>(m_dialog->focusWidget());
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
