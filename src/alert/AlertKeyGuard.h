#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

class QKeyEvent;

// Keeps the alert from swallowing what the user is typing: while keys are typed as
// it opens, it leaves the keyboard alone and checks every quarter second until the
// keyboard is quiet; once it has the keyboard, only keys pressed on it count.
class AlertKeyGuard : public QObject {
    Q_OBJECT
public:
    // typing: whether the user is typing now; may be empty (never).
    explicit AlertKeyGuard(std::function<bool()> typing, QObject *parent = nullptr);

    // The alert opens: true when it may take the keyboard now; else the quiet checks start.
    bool open();
    bool typing() const;
    // The quiet checks (Timer3).
    QTimer &quietCheck() { return m_quietCheck; }
    // The window takes the keyboard: no more waiting, and keys count from now on.
    void stopWaiting() { m_quietCheck.stop(); }
    void take() { m_takesKeys = true; }
    bool takesKeys() const { return m_takesKeys; }
    // A key press or release that must not reach the window's buttons.
    bool keyEventStopped(const QKeyEvent &event);

private:
    std::function<bool()> m_typing;
    QTimer m_quietCheck;
    bool m_takesKeys = true; // until open() finds the user typing
    // Keys whose press this window saw since it took the keyboard; a key held from
    // before (its repeats, its release) must not press a button.
    QSet<quint32> m_keysPressedHere;
};
