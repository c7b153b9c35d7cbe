#include "alert/AlertKeyGuard.h"

#include "alert/IgnoringErrors.h"

#include <QKeyEvent>

namespace {
constexpr int KeyboardQuietCheckMs = 250;
}

AlertKeyGuard::AlertKeyGuard(std::function<bool()> typing, QObject *parent)
    : QObject(parent), m_typing(std::move(typing))
{
    m_quietCheck.setInterval(KeyboardQuietCheckMs);
}

bool AlertKeyGuard::open()
{
    const bool busy = typing();
    m_takesKeys = !busy;
    if (busy)
        m_quietCheck.start();
    return !busy;
}

bool AlertKeyGuard::typing() const
{
    if (!m_typing)
        return false;
    bool busy = false;
    // A keyboard that cannot be read is taken for a quiet one, as before.
    ignoringErrors([&] { busy = m_typing(); });
    return busy;
}

bool AlertKeyGuard::keyEventStopped(const QKeyEvent &event)
{
    // Before the window took the keyboard, keys belong to what the user was typing into.
    if (!m_takesKeys)
        return true;
    // Where the system gives no scan code, the key stands for itself.
    const quint32 key = event.nativeScanCode() ? event.nativeScanCode() : quint32(event.key()) | 0x80000000u;
    if (event.type() == QEvent::KeyPress) {
        if (!event.isAutoRepeat())
            m_keysPressedHere.insert(key);
        return !m_keysPressedHere.contains(key);
    }
    if (event.isAutoRepeat())
        return !m_keysPressedHere.contains(key);
    return !m_keysPressedHere.remove(key);
}
