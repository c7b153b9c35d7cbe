#pragma once

#include "platform/KeyboardMonitor.h"

// A keyboard whose keys the test presses. Event-driven by default, like the X11
// backend; setPolling(true) makes it one that must be asked all the time.
class FakeKeyboardMonitor final : public KeyboardMonitor {
public:
    using KeyboardMonitor::KeyboardMonitor;

    bool anyKeyDown() override
    {
        ++queries;
        return m_down;
    }
    bool needsPolling() const override { return m_polling; }

    void setPolling(bool polling) { m_polling = polling; }
    // Changes the key state and, like an event-driven backend, announces it.
    void press() { setDown(true, true); }
    void release() { setDown(false, true); }
    // Changes the key state without telling anyone (a lost event).
    void setDownSilently(bool down) { setDown(down, false); }

    int queries = 0;

private:
    void setDown(bool down, bool announce)
    {
        m_down = down;
        if (announce && !m_polling)
            emit keyStateChanged();
    }

    bool m_down = false;
    bool m_polling = false;
};
