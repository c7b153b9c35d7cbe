#include "alert/AlertFocus.h"

#include "alert/AlertKeyGuard.h"
#include "alert/IgnoringErrors.h"

#include <QWidget>
#include <QWindow>

AlertFocus::AlertFocus(QWidget &window, AlertKeyGuard &keys, std::function<bool()> closed,
                       std::function<void(quintptr window)> allowMoveOnly)
    : m_window(window), m_keys(keys), m_closed(std::move(closed)), m_allowMoveOnly(std::move(allowMoveOnly))
{
}

void AlertFocus::present()
{
    const bool busy = !m_keys.open();
    // Shown without the keyboard while the user types; the screen reader still hears
    // the alert at once, from the show.
    m_window.setAttribute(Qt::WA_ShowWithoutActivating, busy);
    // Window managers that give every new window the focus are kept from it too.
    setAcceptsFocus(!busy);
    m_window.show();
    m_window.raise();
    if (!busy)
        takeKeyboard();
}

void AlertFocus::quietCheck()
{
    if (!m_keys.typing())
        takeKeyboard();
}

void AlertFocus::takeKeyboard()
{
    m_keys.stopWaiting();
    if (m_closed())
        return;
    m_window.setAttribute(Qt::WA_ShowWithoutActivating, false);
    setAcceptsFocus(true);
    m_keys.take();
    m_window.raise();
    m_window.activateWindow();
}

void AlertFocus::setAcceptsFocus(bool accepts)
{
    m_window.winId();
    QWindow *w = m_window.windowHandle();
    if (!w)
        return;
    if (w->flags().testFlag(Qt::WindowDoesNotAcceptFocus) != !accepts)
        w->setFlag(Qt::WindowDoesNotAcceptFocus, !accepts);
    // Changing the flags writes the frame's hints anew: the frame offers moving only,
    // since a minimised alert would hide the way back to work.
    if (m_allowMoveOnly)
        ignoringErrors([&] { m_allowMoveOnly(m_window.winId()); });
}
