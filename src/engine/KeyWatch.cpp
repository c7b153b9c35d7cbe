#include "engine/KeyWatch.h"

#include "platform/KeyboardMonitor.h"

KeyWatch::KeyWatch(KeyboardMonitor &keyboard, QObject *parent) : QObject(parent), m_keyboard(keyboard)
{
    m_poll.setInterval(10);
    connect(&m_poll, &QTimer::timeout, this, &KeyWatch::TimerDetectKeyPressTimer);
    connect(&m_keyboard, &KeyboardMonitor::keyStateChanged, this, &KeyWatch::onKeyStateChanged);
}

void KeyWatch::start()
{
    if (m_keyboard.needsPolling())
        m_poll.start();
    else
        onKeyStateChanged(); // a key may already be held at start
}

void KeyWatch::TimerDetectKeyPressTimer()
{
    if (m_keyboard.anyKeyDown()) {
        emit userSeen();
    } else if (!m_keyboard.needsPolling()) {
        // Event-driven keyboard: nothing to watch until the next press arrives.
        m_poll.stop();
    }
}

void KeyWatch::onKeyStateChanged()
{
    if (m_keyboard.needsPolling())
        return; // the poll runs all the time anyway
    if (m_keyboard.anyKeyDown()) {
        if (!m_poll.isActive())
            m_poll.start();
        emit userSeen();
    } else {
        m_poll.stop();
    }
}
