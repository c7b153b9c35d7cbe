#include "alert/TypingWatch.h"

#include "platform/Clock.h"
#include "platform/KeyboardMonitor.h"

TypingWatch::TypingWatch(KeyboardMonitor &keyboard, const Clock &clock, QObject *parent)
    : QObject(parent), m_keyboard(keyboard), m_clock(clock)
{
    connect(&m_keyboard, &KeyboardMonitor::keyStateChanged, this, &TypingWatch::keyChanged);
}

void TypingWatch::keyChanged()
{
    m_lastChange = m_clock.now();
}

bool TypingWatch::typing()
{
    if (m_keyboard.anyKeyDown()) {
        // A keyboard that is only asked tells of keys down, never of their changes.
        m_lastChange = m_clock.now();
        return true;
    }
    if (!m_lastChange)
        return false;
    const auto since = m_clock.now() - *m_lastChange;
    // A wall clock set back would otherwise keep the keyboard busy until it catches up.
    return since >= std::chrono::system_clock::duration::zero() && since < QuietTime;
}
