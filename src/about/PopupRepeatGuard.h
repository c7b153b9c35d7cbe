#pragma once

#include <QtGlobal>

#include <functional>

// Keeps a button from reopening its own popup menu with the very click that closed
// it: that click reaches the button just after the menu went away. A press within
// 100 ms of the same menu closing from the same button is swallowed; the next one
// opens the menu again.
class PopupRepeatGuard {
public:
    // Milliseconds of a monotonic clock; it may wrap round.
    using TickSource = std::function<quint32()>;

    static constexpr quint32 RepeatWindowMs = 100;

    explicit PopupRepeatGuard(TickSource ticks);

    // Whether the menu should open for this press.
    bool admit(const void *button, const void *menu);
    // The menu has closed again.
    void closed(const void *button, const void *menu);

private:
    TickSource m_ticks;
    const void *m_lastButton = nullptr;
    const void *m_lastMenu = nullptr;
    quint32 m_lastTime = 0;
};
