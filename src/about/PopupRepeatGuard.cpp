/*
 * Matches a press against the last recorded closing; closed stores the button and menu, and
 * swallowing one press clears them.
 */
#include "about/PopupRepeatGuard.h"

PopupRepeatGuard::PopupRepeatGuard(TickSource ticks) : m_ticks(std::move(ticks)) {}

bool PopupRepeatGuard::admit(const void *button, const void *menu)
{
    // Unsigned subtraction survives a clock wrap: from 0xFFFFFFF0 to 0x10 counts as 32 ms.
    if (button == m_lastButton && menu == m_lastMenu && button
        && static_cast<quint32>(m_ticks() - m_lastTime) < RepeatWindowMs) {
        m_lastButton = nullptr;
        m_lastMenu = nullptr;
        return false;
    }
    return true;
}

void PopupRepeatGuard::closed(const void *button, const void *menu)
{
    m_lastTime = m_ticks();
    m_lastButton = button;
    m_lastMenu = menu;
}
