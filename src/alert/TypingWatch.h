#pragma once

#include <QObject>

#include <chrono>
#include <optional>

class Clock;
class KeyboardMonitor;

// Whether the user is typing: a key is held, or one went down or up a moment ago.
// A window that appears while this holds must not take the keyboard, or it would
// swallow the text and act on keys meant for another program.
class TypingWatch final : public QObject {
    Q_OBJECT
public:
    // Long enough to span the gaps between keystrokes, short enough that a user who
    // stops to read the alert can answer it from the keyboard.
    static constexpr std::chrono::milliseconds QuietTime{1500};

    // Both outlive this; it listens from now on.
    TypingWatch(KeyboardMonitor &keyboard, const Clock &clock, QObject *parent = nullptr);

    bool typing();

private:
    void keyChanged();

    KeyboardMonitor &m_keyboard;
    const Clock &m_clock;
    std::optional<std::chrono::system_clock::time_point> m_lastChange;
};
