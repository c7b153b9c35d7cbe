/*
 * Decides from a swatch's mouse, key and focus events whether to open it, and redraws its border
 * on focus changes.
 */
#include "settings/SwatchInput.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>

bool swatchActivated(QFrame *swatch, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keypad Enter carries KeypadModifier, so it must count as plain; Ctrl+Enter does not.
        const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        return plain && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        swatch->setLineWidth(event->type() == QEvent::FocusIn ? 3 : 1);
        return false;
    default:
        return false;
    }
}
