/*
 * Filters the events of two frames so that activating one asks m_pick for a colour. A valid answer
 * goes through set, which changes the stored value, the frame's colour and its accessible
 * description together.
 */
#include "settings/LedSwatches.h"

#include "settings/SwatchInput.h"
#include "ui/Fonts.h"
#include "ui/StoredColor.h"

#include <QFrame>

LedSwatches::LedSwatches(QWidget &dialog, QFrame &on, QFrame &off, Picker pick)
    : QObject(&dialog), m_dialog(dialog), m_on(on), m_off(off), m_pick(std::move(pick))
{
    m_on.installEventFilter(this);
    m_off.installEventFilter(this);
}

void LedSwatches::set(QFrame *swatch, quint32 value)
{
    (swatch == &m_on ? m_onValue : m_offValue) = value;
    const QColor color = colorFromStoredValue(value, m_dialog.palette());
    setPaletteColor(swatch, QPalette::Window, color);
    swatch->setAccessibleDescription(color.name());
}

void LedSwatches::pick(QFrame *swatch)
{
    if (!m_pick)
        return;
    // The palette holds the colour set resolved, so the picker also gets a real colour when the
    // stored value names a system colour. That stored value is replaced only once a colour is
    // confirmed.
    const QColor current = swatch->palette().color(QPalette::Window);
    if (const std::optional<QColor> chosen = m_pick(&m_dialog, current); chosen && chosen->isValid())
        set(swatch, storedValueFromColor(*chosen));
}

bool LedSwatches::eventFilter(QObject *watched, QEvent *event)
{
    // qobject_cast, not a plain cast: a swatch being destroyed still sends focus
    // events from its QWidget part, when it is no QFrame any more.
    auto *swatch = qobject_cast<QFrame *>(watched);
    if (swatch && (swatch == &m_on || swatch == &m_off) && swatchActivated(swatch, event)) {
        pick(swatch);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
