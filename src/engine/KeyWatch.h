#pragma once

#include <QObject>
#include <QTimer>

class KeyboardMonitor;

// Sees keys held down (TimerDetectKeyPress): a poll every 10 ms while the keyboard
// needs one, or, where key changes arrive as events, only while a key is down.
class KeyWatch : public QObject {
    Q_OBJECT
public:
    explicit KeyWatch(KeyboardMonitor &keyboard, QObject *parent = nullptr);

    // Start-up: the poll runs, or the keyboard's state is taken now (a key may already be held).
    void start();
    // The poll's handler.
    void TimerDetectKeyPressTimer();
    bool isPolling() const { return m_poll.isActive(); }

signals:
    // A key is down: the user is there.
    void userSeen();

private:
    void onKeyStateChanged();

    KeyboardMonitor &m_keyboard;
    QTimer m_poll;
};
